/*
 * Runs the viewport dialog over this window, on its document, canvas and view maker.
 */
#include "window/ViewerWindow.h"
#include "window/ViewportDialog.h"

using namespace FX;

long ViewerWindow::onCmdManageViewports(FXObject*, FXSelector, void*) {
  ViewportDialog dialog(this, &document, canvas, &viewMaker);
  dialog.execute(PLACEMENT_OWNER);
  return 1;
}
