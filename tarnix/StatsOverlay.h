#ifndef TARNIX_STATSOVERLAY_H
#define TARNIX_STATSOVERLAY_H

#include <osgViewer/ViewerEventHandlers>

namespace osgViewer {
class View;
}

namespace tarnix {

/// The library's statistics overlay (frame rate, and the views' camera,
/// scene and draw figures) over a whole canvas. One overlay serves every
/// view of the canvas, so that its key works over any of them; it always
/// covers the canvas's graphics window, never the rectangle of one view.
class StatsOverlay : public osgViewer::StatsHandler {
public:
  StatsOverlay();

  /// Whether any figures are on the screen.
  bool isShown() const;

  /// Show the frame rate, or hide the overlay, as its key pressed over the
  /// view would. The key goes on from there to the times of each view's
  /// stages and the scene figures, which cost a large share of a frame when
  /// a software renderer draws them.
  void setShown(bool shown, osgViewer::View& view);

  /// Go on to the next of the library's pages, as its key pressed over the
  /// view would: from none to the frame rate, through the views' figures,
  /// and back to none.
  void showNextPage(osgViewer::View& view);

  /// The library's handling, but the size comes from the graphics window:
  /// a view's resize event gives only that view's rectangle.
  virtual bool handle(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& aa);

protected:
  virtual ~StatsOverlay();

private:
  void pressKey(osgViewer::View& view);
  void coverWindow();
};

}

#endif
