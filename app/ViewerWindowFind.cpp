#include "SceneTree.h"
#include "ViewerWindow.h"

using namespace FX;

namespace {
// The find field's background while nothing matches its text.
const FXColor NO_MATCH_COLOR = FXRGB(255, 170, 170);
}

long ViewerWindow::onCmdFind(FXObject*, FXSelector, void*) {
  findField->setFocus();
  findField->selectAll();
  sceneTree->startFind();
  return 1;
}

long ViewerWindow::onChangedFindField(FXObject*, FXSelector, void*) {
  showFindResult(sceneTree->findTyped(findField->getText()));
  return 1;
}

// Return: the next match after the selected row.
long ViewerWindow::onCmdFindField(FXObject*, FXSelector, void*) {
  showFindResult(sceneTree->findNext(findField->getText()));
  return 1;
}

void ViewerWindow::showFindResult(bool found) {
  findField->setBackColor(found ? getApp()->getBackColor() : NO_MATCH_COLOR);
}
