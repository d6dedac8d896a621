#ifndef VIEWLAYOUT_H
#define VIEWLAYOUT_H

#include <osgViewer/View>
#include <string>
#include <vector>

namespace tarnix {
class FXOSGCompositeViewer;
}

/// One view of the canvas as the viewport commands change it: the view
/// itself, whole, with its name and its rectangle.
struct ViewState {
  osg::ref_ptr<osgViewer::View> view;
  std::string                   name;
  bool                          ratio;    // the rectangle is in fractions of the canvas, else in pixels
  double                        x;
  double                        y;
  double                        width;
  double                        height;

  bool operator==(const ViewState& other) const;
};

/// The views of the canvas in their order.
typedef std::vector<ViewState> ViewLayout;

/// The canvas's views as they are now.
ViewLayout captureViewLayout(tarnix::FXOSGCompositeViewer* canvas);

/// Make the canvas show exactly the views of the layout, in its order, with
/// their names and rectangles; views that are not in it leave the canvas
/// whole, so that a later layout can bring them back.
void restoreViewLayout(tarnix::FXOSGCompositeViewer* canvas, const ViewLayout& layout);

#endif
