#ifndef TARNIX_FXOSGCOMPOSITEVIEWER_H
#define TARNIX_FXOSGCOMPOSITEVIEWER_H

#include "GraphicsWindowFOX.h"
#include <osgViewer/CompositeViewer>

namespace osgUtil {
class SceneView;
}

namespace tarnix {

// The graphics-context side and the viewer side each bring an osg::Object;
// the class is always used through one of the two, never as an osg::Object.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winaccessible-base"

/// The 3D canvas: one OpenGL widget that is both the graphics window and a
/// composite viewer whose views all render into it. It renders a frame on
/// every paint message and on request, and keeps ratio viewports and the
/// cameras' projections in step with its size.
class FXOSGCompositeViewer : public GraphicsWindowFOX, public osgViewer::CompositeViewer {
  FXDECLARE(FXOSGCompositeViewer)
protected:
  FXOSGCompositeViewer();
private:
  FXOSGCompositeViewer(const FXOSGCompositeViewer&);
  FXOSGCompositeViewer& operator=(const FXOSGCompositeViewer&);
  void followCanvasSize(osgViewer::View* view, FX::FXint width, FX::FXint height);
public:
  long onConfigure(FX::FXObject*, FX::FXSelector, void*);
  long onPaint(FX::FXObject*, FX::FXSelector, void*);
public:
  /// Construct with the arguments of an FXGLCanvas.
  FXOSGCompositeViewer(FX::FXComposite* p, FX::FXGLVisual* vis, FX::FXObject* tgt = NULL, FX::FXSelector sel = 0,
                       FX::FXuint opts = 0, FX::FXint x = 0, FX::FXint y = 0, FX::FXint w = 0, FX::FXint h = 0);

  /// Create the native window and the OpenGL context.
  virtual void create();

  /// Render one frame of every view now.
  void renderFrame();

  /// Take a view out of the viewer; the views after it move down by one.
  void detachView(osgViewer::View* view);

  /// The scene view that draws the view's camera, or NULL.
  osgUtil::SceneView* getSceneView(osgViewer::View* view);

  virtual ~FXOSGCompositeViewer();
};

#pragma GCC diagnostic pop

}

#endif
