#include "ViewerWindow.h"
#include "DrawnPrimitiveSets.h"
#include "SceneLabels.h"
#include "ViewerFoldingList.h"

#include <osg/Geode>
#include <osg/Geometry>

using namespace FX;

FXString ViewerWindow::itemLabel(const osg::Object* object) {
  return FXStringFormat("%s\t%s", displayName(*object).c_str(), qualifiedTypeName(*object).c_str());
}

FXString ViewerWindow::primitiveSetLabel(const osg::PrimitiveSet* primitiveSet) {
  return FXStringFormat("%s\t%s", primitiveModeName(primitiveSet->getMode()), qualifiedTypeName(*primitiveSet).c_str());
}

void ViewerWindow::addNodeToTree(osg::Node* node, FXFoldingItem* parentItem) {
  FXFoldingItem* item = new FXFoldingItem(itemLabel(node), NULL, NULL, node);
  osg::Geode* geode = node->asGeode();
  osg::Group* group = node->asGroup();
  if (geode || group) item->setExpanded(TRUE);
  sceneTree->appendItem(parentItem, item, TRUE);
  if (geode) {
    addDrawablesToTree(geode, item);
  } else if (group) {
    for (unsigned int i = 0; i < group->getNumChildren(); ++i) addNodeToTree(group->getChild(i), item);
  }
}

void ViewerWindow::addDrawablesToTree(osg::Geode* geode, FXFoldingItem* geodeItem) {
  for (unsigned int i = 0; i < geode->getNumDrawables(); ++i) {
    osg::Drawable* drawable = geode->getDrawable(i);
    FXFoldingItem* item = sceneTree->appendItem(geodeItem, new FXFoldingItem(itemLabel(drawable), NULL, NULL, drawable), TRUE);
    osg::Geometry* geometry = drawable->asGeometry() ? drawnPrimitiveSetsOwner(drawable->asGeometry()) : NULL;
    if (!geometry) continue;
    for (unsigned int j = 0; j < geometry->getNumPrimitiveSets(); ++j) {
      osg::PrimitiveSet* primitiveSet = geometry->getPrimitiveSet(j);
      FXFoldingItem* setItem = new FXFoldingItem(primitiveSetLabel(primitiveSet), NULL, NULL, primitiveSet);
      setItem->setEnabled(FALSE);
      sceneTree->appendItem(item, setItem, TRUE);
    }
  }
}

// The new top item becomes the selection and fills the property panel; no
// item of the old tree stays referenced.
void ViewerWindow::rebuildTree() {
  getApp()->beginWaitCursor();
  selectedItem = NULL;
  findAnchor = NULL;
  lastFound = NULL;
  sceneTree->clearItems(FALSE);
  addNodeToTree(root.get(), NULL);
  getApp()->endWaitCursor();
}

// Every row of the object, wherever it is listed, shows its name and type
// as a rebuild would.
void ViewerWindow::relabelItemsOf(const osg::Object* object) {
  const FXString label = itemLabel(object);
  for (FXFoldingItem* item = sceneTree->getFirstItem(); item; item = item->getBelow())
    if (sceneTree->getItemData(item) == object) sceneTree->setItemText(item, label);
}

// The one item showing the object, or NULL when it is shown by none or by
// several.
FXFoldingItem* ViewerWindow::onlyItemShowing(const osg::Object* object) const {
  FXFoldingItem* found = NULL;
  for (FXFoldingItem* item = sceneTree->getFirstItem(); item; item = item->getBelow()) {
    if (objectOf(item) != object) continue;
    if (found) return NULL;
    found = item;
  }
  return found;
}

// The first item showing the object below an item of parent (any item when
// parent is NULL).
FXFoldingItem* ViewerWindow::itemShowing(const osg::Object* object, const osg::Object* parent) const {
  for (FXFoldingItem* item = sceneTree->getFirstItem(); item; item = item->getBelow())
    if (objectOf(item) == object && (!parent || (item->getParent() && objectOf(item->getParent()) == parent)))
      return item;
  return NULL;
}

namespace {

// Items are listed open exactly when they show a group (geodes included).
bool openByDefault(const osg::Object* object) {
  return dynamic_cast<const osg::Group*>(object) != NULL;
}

typedef std::vector<const void*> ItemPath;

ItemPath pathOf(const FXFoldingItem* item) {
  ItemPath path;
  for (; item; item = item->getParent()) path.insert(path.begin(), item->getData());
  return path;
}

// The item reached from the top by the objects of the path, taking the
// first item of each object on the way.
FXFoldingItem* itemAt(const FXFoldingList* tree, const ItemPath& path) {
  FXFoldingItem* item = tree->getFirstItem();
  for (size_t level = 0; item; ++level) {
    while (item && item->getData() != path[level]) item = item->getNext();
    if (!item || level + 1 == path.size()) return item;
    item = item->getFirst();
  }
  return NULL;
}

}

// Only items opened or closed by the user differ from a fresh tree; those
// whose objects are still reached the same way keep their state.
void ViewerWindow::rebuildTreeKeepingExpansion() {
  std::vector<std::pair<ItemPath, bool> > changed;
  for (FXFoldingItem* item = sceneTree->getFirstItem(); item; item = item->getBelow())
    if (bool(item->isExpanded()) != openByDefault(objectOf(item)))
      changed.push_back(std::make_pair(pathOf(item), bool(item->isExpanded())));
  rebuildTree();
  for (const std::pair<ItemPath, bool>& entry : changed) {
    FXFoldingItem* item = itemAt(sceneTree, entry.first);
    if (!item) continue;
    if (entry.second)
      sceneTree->expandTree(item, FALSE);
    else
      sceneTree->collapseTree(item, FALSE);
  }
}
