/*
 * Runs the viewport dialog modally over the window, handing it the viewer.
 */
#include "ViewerWindow.h"
#include "ViewportDialog.h"

using namespace FX;

long ViewerWindow::onCmdManageViewports(FXObject*, FXSelector, void*) {
  ViewportDialog dialog(this, this, viewer);
  dialog.execute(PLACEMENT_OWNER);
  return 1;
}
