#include "tree/SceneTree.h"
#include "window/ViewerWindow.h"

#include <fxkeys.h>

using namespace FX;

namespace {
// The find field's background while nothing matches its text.
const FXColor NO_MATCH_COLOR = FXRGB(255, 170, 170);
}

long ViewerWindow::onCmdFind(FXObject*, FXSelector, void*) {
  findField->setFocus();
  findField->selectAll();
  return 1;
}

// Each key typed filters the tree to the matches of the text so far.
long ViewerWindow::onChangedFindField(FXObject*, FXSelector, void*) {
  getApp()->beginWaitCursor();
  const bool found = sceneTree->filterRows(findField->getText());
  getApp()->endWaitCursor();
  showFindResult(found);
  return 1;
}

// Return: the next match after the selected row.
long ViewerWindow::onCmdFindField(FXObject*, FXSelector, void*) {
  showFindResult(sceneTree->findNext(findField->getText()));
  return 1;
}

// Escape empties the field and shows the whole tree again; every other key
// is the field's.
long ViewerWindow::onFindFieldKey(FXObject*, FXSelector, void* ptr) {
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  if (event->code != KEY_Escape) return 0;
  endFind();
  return 1;
}

void ViewerWindow::endFind() {
  findField->setText(FXString::null);
  sceneTree->clearFilter();
  showFindResult(true);
}

void ViewerWindow::showFindResult(bool found) {
  findField->setBackColor(found ? getApp()->getBackColor() : NO_MATCH_COLOR);
}
