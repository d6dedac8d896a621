/*
 * Switches the mode of the transform handles in the views and passes the mouse to them as press,
 * drag and release. A press that takes hold, a drag and a release each write the target
 * transform's values to the status line and ask the canvas for a new frame. The field named there
 * follows the part being dragged.
 */
#include "panels/EditStatus.h"
#include "editing/TransformParts.h"
#include "selection/ScenePicker.h"
#include "tree/SceneLabels.h"
#include "tree/SceneTree.h"
#include "views/TransformHandles.h"
#include "window/ViewerWindow.h"

#include <osg/MatrixTransform>
#include <osg/PositionAttitudeTransform>

using namespace FX;

namespace {

TransformHandles::Mode handleModeOf(FXSelector sel) {
  // The mode is the command's distance from ID_MOVE_HANDLES, so the command ids must stand in the
  // order of the modes.
  return static_cast<TransformHandles::Mode>(FXSELID(sel) - ViewerWindow::ID_MOVE_HANDLES);
}

TransformParts partsOf(const osg::Transform& transform) {
  if (const osg::PositionAttitudeTransform* pat = transform.asPositionAttitudeTransform())
    return transformPartsOf(*pat);
  // What is no PositionAttitudeTransform must be a MatrixTransform here: asMatrixTransform gives
  // null for other kinds.
  return decomposeMatrix(transform.asMatrixTransform()->getMatrix());
}

TransformField fieldOf(TransformDragCallback::Part part) {
  switch (part) {
    case TransformDragCallback::POSITION: return TransformField::TranslationX;
    case TransformDragCallback::ATTITUDE: return TransformField::Angle;
    default: return TransformField::ScaleX;
  }
}

const char* const NO_HANDLES_HINT = "%s has no handles: Add Transform puts it under a transform that has";

}

long ViewerWindow::onCmdHandleMode(FXObject*, FXSelector sel, void*) {
  handles->setMode(handleModeOf(sel));
  canvas->requestFrame();
  return 1;
}

long ViewerWindow::onUpdHandleMode(FXObject* sender, FXSelector sel, void*) {
  sender->handle(this, FXSEL(SEL_COMMAND, handles->getMode() == handleModeOf(sel) ? ID_CHECK : ID_UNCHECK), NULL);
  return 1;
}

// A node that is no transform has no handles to switch: the status line
// says how to give it some.
long ViewerWindow::onCmdNextHandles(FXObject*, FXSelector, void*) {
  // From SCALE the sum equals the divisor, so the remainder is 0 and the cycle starts over.
  const int next = (handles->getMode() + 1) % (TransformHandles::SCALE + 1);
  handles->setMode(static_cast<TransformHandles::Mode>(next));
  FXFoldingItem* row = sceneTree->getSelectedItem();
  if (row && !handles->getTarget() && sceneTree->objectOf(row)->asNode())
    reportStatus(FXStringFormat(NO_HANDLES_HINT, displayName(*sceneTree->objectOf(row)).c_str()));
  canvas->requestFrame();
  return 1;
}

// Control snaps from the press on, or from whenever it is held.
bool ViewerWindow::pressHandle(const FXEvent& event) {
  const double x = event.win_x;
  // The window counts y down from its top, the views up from their bottom: in a canvas 600 high,
  // 100 becomes 500.
  const double y = canvas->getHeight() - event.win_y;
  osgViewer::View* view = viewAt(*canvas, x, y);
  if (!view) return false;
  // Set anew at each press, before it, as edits may have changed the scene's size since the last
  // drag.
  handles->setGridStep(gridStepFor(document.getRoot()->getBound().radius()));
  if (!handles->press(*view, x, y, (event.state & CONTROLMASK) != 0)) return false;
  showDragStatus();
  canvas->requestFrame();
  return true;
}

void ViewerWindow::dragHandle(const FXEvent& event) {
  handles->drag(event.win_x, canvas->getHeight() - event.win_y, (event.state & CONTROLMASK) != 0);
  showDragStatus();
  canvas->requestFrame();
}

void ViewerWindow::releaseHandle(const FXEvent& event) {
  handles->release(event.win_x, canvas->getHeight() - event.win_y, (event.state & CONTROLMASK) != 0);
  showDragStatus();
  canvas->requestFrame();
}

void ViewerWindow::showDragStatus() {
  const osg::Transform* transform = handles->getTarget();
  if (!transform) return;
  const TransformField field = fieldOf(handles->draggedPart());
  reportStatus(transformEditStatus(*transform, field, partsOf(*transform)).c_str());
}
