#include "ViewerWindow.h"

using namespace FX;

long ViewerWindow::onCmdCreateViewport(FXObject*, FXSelector, void*) {
  return 1;
}

// Outside the Create Viewport mode canvas input goes on to the views.
long ViewerWindow::onCanvasLeftPress(FXObject*, FXSelector, void*) {
  return 0;
}

long ViewerWindow::onCanvasLeftRelease(FXObject*, FXSelector, void*) {
  return 0;
}

long ViewerWindow::onCanvasMotion(FXObject*, FXSelector, void*) {
  return 0;
}
