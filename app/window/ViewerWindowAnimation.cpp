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
