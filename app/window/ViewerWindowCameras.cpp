#include "editing/SceneEdits.h"
#include "panels/ColorConversion.h"
#include "window/ViewerWindow.h"

#include <osg/observer_ptr>
#include <osgGA/CameraManipulator>
#include <osgUtil/SceneView>
#include <osgViewer/View>

using namespace FX;

namespace {

// Runs the colour dialog titled title at the pointer, preset with color;
// true, with the chosen colour in color, when the user accepts it.
bool chooseColor(FXWindow* owner, const FXString& title, FXColor& color) {
  FXColorDialog dialog(owner, title);
  dialog.setRGBA(color);
  if (!dialog.execute(PLACEMENT_CURSOR)) return false;
  color = dialog.getRGBA();
  return true;
}

}

// The view is the manipulator's action adapter, as when the view was first
// sent home: the manipulator then fits the scene to the view's own camera,
// so the reset puts each camera back exactly where the view began.
void ViewerWindow::resetCameras() {
  const unsigned int count = canvas->getNumViews();
  for (unsigned int i = 0; i < count; ++i) {
    osgViewer::View* view = canvas->getView(i);
    osgGA::CameraManipulator* manipulator = view->getCameraManipulator();
    if (!manipulator) continue;  // nothing to send home
    osg::ref_ptr<osgGA::GUIEventAdapter> event = view->getEventQueue()->createEvent();
    manipulator->home(*event, *view);
  }
  canvas->requestFrame();
}

long ViewerWindow::onCmdResetCameras(FXObject*, FXSelector, void*) {
  resetCameras();
  return 1;
}

// The canvas gives the focus to the view under the pointer (it keeps no
// camera with the focus for a view's own camera, only the view). The colour
// goes to the camera that was focused when the command came, even if the
// focus has moved on while the dialog was up.
long ViewerWindow::onCmdBackgroundColor(FXObject*, FXSelector, void*) {
  osgViewer::View* focused = canvas->getViewWithFocus();
  osg::observer_ptr<osg::Camera> camera = focused ? focused->getCamera() : NULL;
  if (!camera.valid()) return 1;
  FXColor color = vec4ToColor(camera->getClearColor());
  if (!chooseColor(this, "Background Color", color)) return 1;
  osg::ref_ptr<osg::Camera> target;
  if (camera.lock(target)) SceneEdits(document).changeBackground(target.get(), colorToVec4(color));
  return 1;
}

// The view is lit by the light of the scene view that draws it; before the
// view has one, or with lighting off, there is nothing to edit.
long ViewerWindow::onCmdAmbientColor(FXObject*, FXSelector, void*) {
  osgUtil::SceneView* focused = canvas->getSceneView(canvas->getViewWithFocus());
  if (!focused || !focused->getLight()) return 1;
  osg::observer_ptr<osgUtil::SceneView> sceneView = focused;
  FXColor color = vec4ToColor(focused->getLight()->getAmbient());
  if (!chooseColor(this, "Ambient Color", color)) return 1;
  osg::ref_ptr<osgUtil::SceneView> target;
  if (sceneView.lock(target) && target->getLight())
    SceneEdits(document).changeAmbient(target->getLight(), colorToVec4(color));
  return 1;
}
