/*
 * Takes the camera reset and colour commands, returning 1 so that FOX counts each message as
 * handled.
 */
#include "ViewerWindow.h"

using namespace FX;

void ViewerWindow::resetCameras() {}

long ViewerWindow::onCmdResetCameras(FXObject*, FXSelector, void*) {
  return 1;
}

long ViewerWindow::onCmdBackgroundColor(FXObject*, FXSelector, void*) {
  return 1;
}

long ViewerWindow::onCmdAmbientColor(FXObject*, FXSelector, void*) {
  return 1;
}
