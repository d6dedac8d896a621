#include "ReparentCommand.h"
#include "ReparentRule.h"
#include "ViewerFoldingList.h"
#include "ViewerWindow.h"

#include <cstring>
#include <osg/Geode>
#include <osg/Group>

using namespace FX;

// The drag carries the identity of the selected item; nothing else is read.
long ViewerWindow::onSceneTreeDNDRequest(FXObject*, FXSelector, void* ptr) {
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  if (event->target != ViewerFoldingList::itemDragType || !selectedItem) return 0;
  FXuchar* data = NULL;
  FXMALLOC(&data, FXuchar, sizeof(selectedItem));
  std::memcpy(data, &selectedItem, sizeof(selectedItem));
  sceneTree->setDNDData(FROM_DRAGNDROP, ViewerFoldingList::itemDragType, data, sizeof(selectedItem));
  return 1;
}

long ViewerWindow::onSceneTreeDNDDrop(FXObject*, FXSelector, void* ptr) {
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  if (!droppedItemIsSelection()) return 1;
  // A drop below the last row finds no item and changes nothing.
  FXFoldingItem* targetItem = sceneTree->getItemAt(event->win_x, event->win_y);
  if (targetItem) reparentSelection(targetItem);
  return 1;
}

// Only a payload of exactly one item identity, naming the current
// selection, is a drag of this tree's own selection.
bool ViewerWindow::droppedItemIsSelection() const {
  FXuchar* data = NULL;
  FXuint size = 0;
  if (!sceneTree->getDNDData(FROM_DRAGNDROP, ViewerFoldingList::itemDragType, data, size)) return false;
  FXFoldingItem* dropped = NULL;
  const bool oneIdentity = data && size == sizeof(dropped);
  if (oneIdentity) std::memcpy(&dropped, data, sizeof(dropped));
  FXFREE(&data);
  return oneIdentity && selectedItem && dropped == selectedItem;
}

void ViewerWindow::reparentSelection(FXFoldingItem* targetItem) {
  FXFoldingItem* parentItem = selectedItem->getParent();
  // Held here so that no object dies between leaving its old parent and
  // joining its new one.
  osg::ref_ptr<osg::Object> target = objectOf(targetItem);
  osg::ref_ptr<osg::Object> dragged = objectOf(selectedItem);
  osg::ref_ptr<osg::Object> oldParent = parentItem ? objectOf(parentItem) : NULL;
  const bool draggedIsTopItem = parentItem == NULL;
  const ReparentDecision decision =
      decideReparent(draggedKindOf(dragged.get()), draggedIsTopItem, targetKindOf(target.get()),
                     relationBetween(target.get(), dragged.get()),
                     skeletonBindingOfDrop(dragged.get(), draggedIsTopItem, target.get()));
  switch (decision.action) {
    case ReparentAction::Refuse:
      FXMessageBox::error(this, MBOX_OK, "Drag and Drop Error", "%s", decision.error);
      return;
    case ReparentAction::MoveDrawable:
    case ReparentAction::MoveNode:
      undoList.record(ReparentCommand::moving(this, dragged->asNode(), oldParent->asNode()->asGroup(),
                                              target->asNode()->asGroup()),
                      true);
      break;
    case ReparentAction::Reroot:
      undoList.record(ReparentCommand::rerooting(this, target->asNode()->asGroup()), true);
      break;
  }
  viewer->requestFrame();
}

// Moving the one item keeps the tree's expansion. When the old or the new
// parent is shown more than once, every one of its items has changed, so
// the tree is built again instead.
void ViewerWindow::showMovedChild(osg::Node* child, const ChildPlace& from, const ChildPlace& to) {
  FXFoldingItem* oldParentItem = onlyItemShowing(from.parent.get());
  FXFoldingItem* newParentItem = onlyItemShowing(to.parent.get());
  if (!oldParentItem || !newParentItem) {
    rebuildTreeKeepingExpansion();
    FXFoldingItem* item = itemShowing(child, to.parent.get());
    if (item) selectTreeItem(item);
    return;
  }
  // The items below a parent's item stand for its children in order.
  FXFoldingItem* item = oldParentItem->getFirst();
  for (unsigned int i = 0; item && i < from.index; ++i) item = item->getNext();
  if (!item) return;
  FXFoldingItem* before = newParentItem->getFirst();
  for (unsigned int i = 0; before && (before == item || i < to.index); before = before->getNext())
    if (before != item) ++i;
  sceneTree->moveItem(before, newParentItem, item);
  selectTreeItem(item);
}

// The tree is built anew; its top item, the root, becomes the selection.
void ViewerWindow::showNewRoot() {
  rebuildTreeKeepingExpansion();
}
