#include "ViewerWindow.h"

using namespace FX;

long ViewerWindow::onSceneTreeSelected(FXObject*, FXSelector, void* ptr) {
  selectedItem = static_cast<FXFoldingItem*>(ptr);
  return 1;
}

long ViewerWindow::onCmdNodeName(FXObject*, FXSelector, void*) {
  return 1;
}

long ViewerWindow::onCmdPropertyField(FXObject*, FXSelector, void*) {
  return 1;
}

long ViewerWindow::onVertexTableReplaced(FXObject*, FXSelector, void*) {
  return 1;
}

long ViewerWindow::onChoreApplyVertices(FXObject*, FXSelector, void*) {
  return 1;
}
