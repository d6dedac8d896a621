#include "ReparentRule.h"
#include "ViewerFoldingList.h"
#include "ViewerWindow.h"

#include <cstring>
#include <osg/Geode>
#include <osg/Group>

using namespace FX;

namespace {

osg::Object* objectOf(const FXFoldingList* tree, const FXFoldingItem* item) {
  return static_cast<osg::Object*>(tree->getItemData(item));
}

}

void ViewerWindow::detachFromParents(osg::Node* node) {
  while (node->getNumParents() != 0) node->getParent(0)->removeChild(node);
}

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
  osg::ref_ptr<osg::Object> target = objectOf(sceneTree, targetItem);
  osg::ref_ptr<osg::Object> dragged = objectOf(sceneTree, selectedItem);
  osg::ref_ptr<osg::Object> oldParent = parentItem ? objectOf(sceneTree, parentItem) : NULL;
  const ReparentDecision decision = decideReparent(draggedKindOf(dragged.get()), parentItem == NULL,
                                                   targetKindOf(target.get()),
                                                   relationBetween(target.get(), dragged.get()));
  switch (decision.action) {
    case ReparentAction::Refuse:
      FXMessageBox::error(this, MBOX_OK, "Drag and Drop Error", "%s", decision.error);
      return;
    case ReparentAction::MoveDrawable:
      oldParent->asNode()->asGeode()->removeDrawable(dragged->asDrawable());
      target->asNode()->asGeode()->addDrawable(dragged->asDrawable());
      moveSelectedItem(targetItem, oldParent.get(), target.get());
      break;
    case ReparentAction::MoveNode:
      oldParent->asNode()->asGroup()->removeChild(dragged->asNode());
      target->asNode()->asGroup()->addChild(dragged->asNode());
      moveSelectedItem(targetItem, oldParent.get(), target.get());
      break;
    case ReparentAction::Reroot: {
      osg::Group* newRoot = target->asNode()->asGroup();
      detachFromParents(newRoot);
      setRootNode(newRoot);
      newRoot->addChild(dragged->asNode());
      rebuildTree();
      break;
    }
  }
  markModified();
  showSelection();
}

// Moving the one item keeps the tree's expansion and selection. When the
// old or the new parent is shown more than once, every one of its items
// has changed, so the tree is built again instead.
void ViewerWindow::moveSelectedItem(FXFoldingItem* targetItem, const osg::Object* oldParent,
                                    const osg::Object* newParent) {
  if (countItemsShowing(oldParent) == 1 && countItemsShowing(newParent) == 1)
    sceneTree->moveItem(NULL, targetItem, selectedItem);
  else
    rebuildTree();
}

int ViewerWindow::countItemsShowing(const osg::Object* object) const {
  int count = 0;
  for (FXFoldingItem* item = sceneTree->getFirstItem(); item; item = item->getBelow())
    if (objectOf(sceneTree, item) == object) ++count;
  return count;
}
