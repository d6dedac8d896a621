#ifndef VIEWMAKER_H
#define VIEWMAKER_H

#include <osg/ref_ptr>
#include <osgViewer/View>
#include <string>

#include "selection/SelectionHighlight.h"
#include "views/HiddenNodes.h"
#include "views/TransformHandles.h"

class SceneDocument;

/// Makes the views of the document's canvas: each shows the document's
/// scene with the selection's highlight and handles and without what the
/// user hid, turns with a trackball, and takes the look keys and the
/// statistics overlay. A view made is not yet on the canvas.
class ViewMaker {
private:
  SceneDocument*                   document;    // its scene and its canvas
  osg::ref_ptr<SelectionHighlight> highlight;   // drawn in every view
  osg::ref_ptr<TransformHandles>   handles;     // likewise
  osg::ref_ptr<HiddenNodes>        hidden;      // kept out of every view
public:
  /// Views of the document's scene with the highlight and the handles,
  /// without the hidden nodes.
  ViewMaker(SceneDocument* document, SelectionHighlight* highlight, TransformHandles* handles, HiddenNodes* hidden);

  /// A view with the rectangle in canvas pixels when absolute, else in
  /// fractions of the canvas.
  osg::ref_ptr<osgViewer::View> makeView(const std::string& name, bool absolute, double x, double y, double width,
                                         double height) const;
};

#endif
