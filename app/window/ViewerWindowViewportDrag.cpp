#include "editing/SceneEdits.h"
#include "views/DraggedViewport.h"
#include "views/TransformHandles.h"
#include "window/ViewerWindow.h"

using namespace FX;

long ViewerWindow::onCmdCreateViewport(FXObject*, FXSelector, void*) {
  creatingViewport = true;
  // The drag cursor shows while the canvas holds the grab during the drag.
  FXCursor* crossHair = getApp()->getDefaultCursor(DEF_CROSSHAIR_CURSOR);
  canvas->setDefaultCursor(crossHair);
  canvas->setDragCursor(crossHair);
  return 1;
}

// Outside the Create Viewport mode canvas input goes on to the views (the
// press is only noted, for a pick on its release) unless it starts a drag
// of the handles; in the mode, and in such a drag, none of it reaches a
// camera.
long ViewerWindow::onCanvasLeftPress(FXObject*, FXSelector, void* ptr) {
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  if (!creatingViewport) {
    if (pressHandle(*event)) return 1;
    pickPressed = true;
    pickPressX = event->win_x;
    pickPressY = event->win_y;
    return 0;
  }
  dragStartX = event->win_x;
  dragStartY = event->win_y;
  viewportDragStarted = true;
  return 1;
}

long ViewerWindow::onCanvasMotion(FXObject*, FXSelector, void* ptr) {
  if (!handles->isDragging()) return creatingViewport ? 1 : 0;
  dragHandle(*static_cast<const FXEvent*>(ptr));
  return 1;
}

// A release without a press in the mode (the command chosen by its key while
// the button was held) has no start point of its own: it only ends the mode.
long ViewerWindow::onCanvasLeftRelease(FXObject*, FXSelector, void* ptr) {
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  if (!creatingViewport) {
    if (handles->isDragging()) {
      releaseHandle(*event);
      return 1;
    }
    if (pickPressed && isClick(*event)) pickAt(event->win_x, event->win_y, (event->state & CONTROLMASK) != 0);
    pickPressed = false;
    return 0;
  }
  if (viewportDragStarted) {
    const DraggedViewport dragged =
        draggedViewport(dragStartX, dragStartY, event->win_x, event->win_y, canvas->getWidth(), canvas->getHeight());
    if (dragged.hasArea()) {
      const ViewLayout before = captureViewLayout(canvas);
      createView("NewViewport", false, dragged.xRatio, dragged.yRatio, dragged.widthRatio, dragged.heightRatio);
      SceneEdits(document).recordViewChange(before, "Create Viewport");
    }
  }
  endViewportDrag();
  return 1;
}

void ViewerWindow::endViewportDrag() {
  FXCursor* arrow = getApp()->getDefaultCursor(DEF_ARROW_CURSOR);
  canvas->setDragCursor(arrow);
  canvas->setDefaultCursor(arrow);
  creatingViewport = false;
  viewportDragStarted = false;
}
