#include "editing/ReparentRule.h"
#include "tree/SceneTree.h"
#include "window/ViewerWindow.h"

#include <cstring>
#include <osg/Geode>
#include <osg/Group>

using namespace FX;

// The drag carries the identity of the selected item; nothing else is read.
long ViewerWindow::onSceneTreeDNDRequest(FXObject*, FXSelector, void* ptr) {
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  FXFoldingItem* selectedItem = sceneTree->getSelectedItem();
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
  FXFoldingItem* targetItem = sceneTree->getItemAt(event->win_x, event->win_y);
  if (targetItem && !dropBesideRow(targetItem, event->win_x, event->win_y)) reparentSelection(targetItem);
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
  return oneIdentity && sceneTree->getSelectedItem() && dropped == sceneTree->getSelectedItem();
}

void ViewerWindow::reparentSelection(FXFoldingItem* targetItem) {
  FXFoldingItem* parentItem = sceneTree->getSelectedItem()->getParent();
  // Held here so that no object dies between leaving its old parent and
  // joining its new one.
  osg::ref_ptr<osg::Object> target = sceneTree->objectOf(targetItem);
  osg::ref_ptr<osg::Object> dragged = sceneTree->objectOf(sceneTree->getSelectedItem());
  osg::ref_ptr<osg::Object> oldParent = parentItem ? sceneTree->objectOf(parentItem) : NULL;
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
      document.moveChild(dragged->asNode(), oldParent->asNode()->asGroup(), target->asNode()->asGroup());
      break;
    case ReparentAction::Reroot:
      document.reroot(target->asNode()->asGroup());
      break;
  }
}
