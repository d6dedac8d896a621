#include "editing/ReorderCommand.h"
#include "editing/ReparentRule.h"
#include "editing/SceneEdits.h"
#include "tree/DropPlace.h"
#include "tree/SceneLabels.h"
#include "tree/SceneTree.h"
#include "window/ViewerWindow.h"

#include <fxkeys.h>

using namespace FX;

namespace {

const char* const REORDER_ACTION = "Reorder";

}

// A row's children are its object's: a node below a group or a drawable
// below a geode can change places, the top row and a primitive set not.
bool ViewerWindow::isReorderable(const FXFoldingItem* row) const {
  return row && row->getParent() && sceneTree->objectOf(row)->asNode() &&
         sceneTree->objectOf(row->getParent())->asNode()->asGroup();
}

long ViewerWindow::onCmdMoveSibling(FXObject*, FXSelector sel, void*) {
  FXFoldingItem* row = sceneTree->getSelectedItem();
  if (!isReorderable(row)) return 1;
  const bool up = FXSELID(sel) == ID_MOVE_UP;
  const ChildPlace from = placeOfRow(row);
  const std::string name = displayName(*sceneTree->objectOf(row));
  if (up ? from.index == 0 : from.index + 1 >= from.parent->getNumChildren()) {
    reportStatus(FXStringFormat(up ? "%s is the first child already" : "%s is the last child already", name.c_str()));
    return 1;
  }
  const unsigned int index = up ? from.index - 1 : from.index + 1;
  SceneEdits(document).take([&](SceneWriter& writer) {
    return ReorderCommand::placing(&writer, up ? "Move Up" : "Move Down", from, from.parent.get(), index);
  });
  reportStatus(FXStringFormat(up ? "Moved %s up" : "Moved %s down", name.c_str()));
  return 1;
}

long ViewerWindow::onUpdMoveSibling(FXObject* sender, FXSelector sel, void*) {
  FXFoldingItem* row = sceneTree->getSelectedItem();
  const bool up = FXSELID(sel) == ID_MOVE_UP;
  const bool applies = isReorderable(row) && (up ? row->getPrev() != NULL : row->getNext() != NULL);
  sender->handle(this, FXSEL(SEL_COMMAND, applies ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

// Alt with Up or Down, where the tree or a view has the focus: the tree's
// own arrows, with Control or Shift too, move and extend the selection.
bool ViewerWindow::reorderKey(const FXEvent& event) {
  const FXuint modifiers = event.state & (SHIFTMASK | CONTROLMASK | ALTMASK | METAMASK);
  if (modifiers != ALTMASK) return false;
  if (event.code == KEY_Up || event.code == KEY_KP_Up) return handle(this, FXSEL(SEL_COMMAND, ID_MOVE_UP), NULL) != 0;
  if (event.code == KEY_Down || event.code == KEY_KP_Down)
    return handle(this, FXSEL(SEL_COMMAND, ID_MOVE_DOWN), NULL) != 0;
  return false;
}

// A drop on the upper or lower edge of a row puts the dragged object
// before or after the row's, under the row's parent, by the rules of a
// drop on the parent's row; a drop on the middle of a row, or on the top
// row, is the drop into the row. False when the drop is no drop beside.
bool ViewerWindow::dropBesideRow(FXFoldingItem* row, FXint x, FXint y) {
  FXint top = y;
  while (top > 0 && sceneTree->getItemAt(x, top - 1) == row) --top;
  const DropPlace place = dropPlaceIn(y - top, sceneTree->getItemHeight(row));
  FXFoldingItem* draggedRow = sceneTree->getSelectedItem();
  if (place == DropPlace::Into || !isReorderable(row) || !draggedRow->getParent()) return false;
  if (draggedRow == row) return true;
  osg::ref_ptr<osg::Object> parent = sceneTree->objectOf(row->getParent());
  osg::ref_ptr<osg::Object> dragged = sceneTree->objectOf(draggedRow);
  const ReparentDecision decision =
      decideReparent(draggedKindOf(dragged.get()), false, targetKindOf(parent.get()),
                     relationBetween(parent.get(), dragged.get()), skeletonBindingOfDrop(dragged.get(), false, parent.get()));
  if (decision.action == ReparentAction::Refuse) {
    FXMessageBox::error(this, MBOX_OK, "Drag and Drop Error", "%s", decision.error);
    return true;
  }
  const ChildPlace from = placeOfRow(draggedRow);
  const ChildPlace beside = placeOfRow(row);
  unsigned int index = beside.index + (place == DropPlace::After ? 1 : 0);
  if (from.parent == beside.parent && from.index < index) --index;
  SceneEdits(document).take([&](SceneWriter& writer) {
    return ReorderCommand::placing(&writer, REORDER_ACTION, from, beside.parent.get(), index);
  });
  return true;
}
