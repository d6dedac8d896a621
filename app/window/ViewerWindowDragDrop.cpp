#include "editing/ReparentRule.h"
#include "editing/SceneEdits.h"
#include "editing/SceneEditRule.h"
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

// A drop of anything but rows brings files from another program, to
// import into the group of the row under the pointer.
long ViewerWindow::onSceneTreeDNDDrop(FXObject*, FXSelector, void* ptr) {
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  if (!sceneTree->offeredDNDType(FROM_DRAGNDROP, ViewerFoldingList::itemDragType)) {
    osg::Group* group = importGroupAt(event->win_x, event->win_y);
    if (!group || !fileDrop.keep(sceneTree, group)) return 0;
    getApp()->addChore(this, ID_TAKE_DROPPED_FILES);
    return 1;
  }
  if (!droppedItemIsSelection()) return 1;
  FXFoldingItem* targetItem = sceneTree->getItemAt(event->win_x, event->win_y);
  if (targetItem && !dropBesideRow(targetItem, event->win_x, event->win_y)) reparentSelection(targetItem);
  return 1;
}

// The tree answers its own drags itself; files are taken on a row that
// has a group to import them into.
long ViewerWindow::onSceneTreeDNDMotion(FXObject*, FXSelector, void* ptr) {
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  FileDrop::answer(sceneTree, !fileDrop.filesOver(sceneTree).empty() && importGroupAt(event->win_x, event->win_y));
  return 1;
}

// The group of a row is the row's own object when that is a group, else
// the nearest group above it: a geode takes drawables only.
osg::Group* ViewerWindow::importGroupAt(FXint x, FXint y) const {
  for (FXFoldingItem* row = sceneTree->getItemAt(x, y); row; row = row->getParent())
    if (rowKindOf(sceneTree->objectOf(row)) == RowKind::Group) return sceneTree->objectOf(row)->asNode()->asGroup();
  return NULL;
}

long ViewerWindow::onFileDragEntered(FXObject*, FXSelector, void*) {
  fileDrop.entered();
  return 0;
}

long ViewerWindow::onCanvasDNDMotion(FXObject*, FXSelector, void*) {
  FileDrop::answer(canvas, !fileDrop.filesOver(canvas).empty());
  return 1;
}

long ViewerWindow::onCanvasDNDDrop(FXObject*, FXSelector, void*) {
  if (!fileDrop.keep(canvas, NULL)) return 0;
  getApp()->addChore(this, ID_TAKE_DROPPED_FILES);
  return 1;
}

// After the drag has ended: a file dropped on the canvas opens as one
// chosen with File > Open; files dropped on a row are imported one step
// each, as File > Import would, in their order.
long ViewerWindow::onChoreTakeDroppedFiles(FXObject*, FXSelector, void*) {
  osg::ref_ptr<osg::Group> group;
  const std::vector<std::string> files = fileDrop.takeDropped(group);
  if (files.empty()) return 1;
  if (!group.valid()) {
    if (checkUnsavedChanges() && loadAndReport(files[0].c_str())) loadScenePath = FXPath::directory(files[0].c_str());
    return 1;
  }
  for (const std::string& file : files)
    if (importFile(file.c_str(), group.get())) loadScenePath = FXPath::directory(file.c_str());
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
      SceneEdits(document).moveChild(dragged->asNode(), oldParent->asNode()->asGroup(), target->asNode()->asGroup());
      break;
    case ReparentAction::Reroot:
      SceneEdits(document).reroot(target->asNode()->asGroup());
      break;
  }
}
