#include "TreeSearch.h"
#include "ViewerFoldingList.h"
#include "ViewerWindow.h"

using namespace FX;

namespace {
// The find field's background while nothing matches its text.
const FXColor NO_MATCH_COLOR = FXRGB(255, 170, 170);
}

long ViewerWindow::onCmdFind(FXObject*, FXSelector, void*) {
  findField->setFocus();
  findField->selectAll();
  findAnchor = selectedItem;
  return 1;
}

// Typing looks again from the same row as before, so a longer text keeps
// a row that still matches; a row chosen meanwhile elsewhere is the new
// starting point.
long ViewerWindow::onChangedFindField(FXObject*, FXSelector, void*) {
  if (selectedItem != lastFound) findAnchor = selectedItem;
  findFrom(findAnchor);
  return 1;
}

// Return: the next match after the selected row.
long ViewerWindow::onCmdFindField(FXObject*, FXSelector, void*) {
  findAnchor = selectedItem;
  findFrom(findAnchor);
  return 1;
}

void ViewerWindow::findFrom(FXFoldingItem* anchor) {
  const FXString text = findField->getText();
  if (text.empty()) {
    showFindResult(true);
    return;
  }
  FXFoldingItem* found = findRow(sceneTree, anchor, text);
  if (found) {
    lastFound = found;
    if (found != selectedItem) selectTreeItem(found);
  }
  showFindResult(found != NULL);
}

void ViewerWindow::showFindResult(bool found) {
  findField->setBackColor(found ? getApp()->getBackColor() : NO_MATCH_COLOR);
}
