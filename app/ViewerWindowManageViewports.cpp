#include "ViewerWindow.h"

using namespace FX;

long ViewerWindow::onCmdManageViewports(FXObject*, FXSelector, void*) {
  return 1;
}
