#ifndef TARNIX_GRAPHICSWINDOWFOX_H
#define TARNIX_GRAPHICSWINDOWFOX_H

#include <fx.h>
#include <fx3d.h>
#include <osgViewer/GraphicsWindow>

namespace tarnix {

/// An OpenGL canvas of the toolkit that is at the same time an OpenSceneGraph
/// graphics window: cameras render into it, and its mouse, wheel and key
/// messages become events of its event queue after its toolkit target had a
/// chance to handle them. Keys that are accelerators of the canvas's shell
/// stay with the toolkit.
class GraphicsWindowFOX : public FX::FXGLCanvas, public osgViewer::GraphicsWindow {
  FXDECLARE(GraphicsWindowFOX)
private:
  bool realized;        // native window and OpenGL context exist
protected:
  GraphicsWindowFOX();
private:
  GraphicsWindowFOX(const GraphicsWindowFOX&);
  GraphicsWindowFOX& operator=(const GraphicsWindowFOX&);
protected:
  /// Offer a message to the toolkit target first; true when it handled it.
  bool offerToTarget(FX::FXSelector type, void* ptr);
  /// Event position in OpenGL window coordinates (y up from the bottom edge).
  float eventX(const FX::FXEvent* event) const;
  float eventY(const FX::FXEvent* event) const;
  /// Current time of the event queue.
  double queueTime();
  /// Whether the key of the event is an accelerator or hot key of the shell.
  bool isShellAccelerator(const FX::FXEvent* event) const;
  /// Wheel notches of a toolkit wheel code, away from the user positive; 0
  /// for a code that turned nothing.
  static int wheelNotches(FX::FXint code);
  /// Keep the traits (which the viewer reads) in step with the canvas size.
  void syncTraits();
  /// Called after an event went into the queue; a viewer renders a frame for it.
  virtual void eventQueued();
private:
  long onButtonPress(FX::FXSelector type, void* ptr, unsigned int button);
  long onButtonRelease(FX::FXSelector type, void* ptr, unsigned int button);
public:
  // Input
  long onConfigure(FX::FXObject*, FX::FXSelector, void*);
  long onMotion(FX::FXObject*, FX::FXSelector, void*);
  long onMouseWheel(FX::FXObject*, FX::FXSelector, void*);
  long onKeyPress(FX::FXObject*, FX::FXSelector, void*);
  long onKeyRelease(FX::FXObject*, FX::FXSelector, void*);
  long onLeftBtnPress(FX::FXObject*, FX::FXSelector, void*);
  long onLeftBtnRelease(FX::FXObject*, FX::FXSelector, void*);
  long onMiddleBtnPress(FX::FXObject*, FX::FXSelector, void*);
  long onMiddleBtnRelease(FX::FXObject*, FX::FXSelector, void*);
  long onRightBtnPress(FX::FXObject*, FX::FXSelector, void*);
  long onRightBtnRelease(FX::FXObject*, FX::FXSelector, void*);
public:
  /// Construct with the arguments of an FXGLCanvas.
  GraphicsWindowFOX(FX::FXComposite* p, FX::FXGLVisual* vis, FX::FXObject* tgt = NULL, FX::FXSelector sel = 0,
                    FX::FXuint opts = 0, FX::FXint x = 0, FX::FXint y = 0, FX::FXint w = 0, FX::FXint h = 0);

  /// Create the native window and the OpenGL context.
  virtual void create();

  // osg::GraphicsContext
  virtual bool valid() const;
  virtual bool realizeImplementation();
  virtual bool isRealizedImplementation() const;
  virtual void closeImplementation();
  virtual bool makeCurrentImplementation();
  virtual bool releaseContextImplementation();
  virtual void swapBuffersImplementation();

  // osgGA::GUIActionAdapter
  virtual void requestRedraw();
  virtual void requestContinuousUpdate(bool needed = true);
  virtual void requestWarpPointer(float x, float y);

  virtual ~GraphicsWindowFOX();
};

}

#endif
