#include "tarnix/FXOSGCompositeViewer.h"
#include "window/AnimationDialog.h"
#include "window/ViewerWindow.h"

using namespace FX;

// One dialog for the window's life: it stays open beside the views, and
// shows the animations of whatever scene is open.
long ViewerWindow::onCmdAnimation(FXObject*, FXSelector, void*) {
  if (!animationDialog) {
    animationDialog = new AnimationDialog(this, &document, canvas);
    animationDialog->create();
  }
  animationDialog->show(PLACEMENT_OWNER);
  return 1;
}

// Pausing holds the views' time, not the scene: nothing is edited, and a
// save writes what it would have written.
long ViewerWindow::onCmdPauseMotion(FXObject*, FXSelector, void*) {
  canvas->holdTime(!canvas->isTimeHeld());
  return 1;
}

long ViewerWindow::onUpdPauseMotion(FXObject* sender, FXSelector, void*) {
  sender->handle(this, FXSEL(SEL_COMMAND, canvas->isTimeHeld() ? ID_CHECK : ID_UNCHECK), NULL);
  return 1;
}
