/*
 * Translates between rows of the scene tree and the objects they show. A row leads to its object
 * through its item data; the way back needs a node path, because a shared node can have several
 * rows.
 */
#include "SceneTreeItems.h"

#include <algorithm>
#include <osg/Drawable>

using namespace FX;

osg::Object* objectOfItem(const FXFoldingList* tree, const FXFoldingItem* item) {
  // Item data is an untyped pointer, so it must have been stored as an osg::Object pointer.
  return static_cast<osg::Object*>(tree->getItemData(item));
}

// Collected upwards from the parent, then reversed; a top item gives an empty path.
osg::NodePath ancestorNodesOf(const FXFoldingList* tree, const FXFoldingItem* item) {
  osg::NodePath path;
  for (const FXFoldingItem* above = item->getParent(); above; above = above->getParent())
    path.push_back(objectOfItem(tree, above)->asNode());
  std::reverse(path.begin(), path.end());
  return path;
}

FXFoldingItem* spatialItemOf(const FXFoldingList* tree, FXFoldingItem* item) {
  if (item->getParent() && !dynamic_cast<osg::Node*>(objectOfItem(tree, item))) return item->getParent();
  return item;
}

namespace {

FXFoldingItem* childShowing(const FXFoldingList* tree, FXFoldingItem* parent, const osg::Object* object) {
  for (FXFoldingItem* child = parent->getFirst(); child; child = child->getNext())
    if (objectOfItem(tree, child) == object) return child;
  return NULL;
}

}

FXFoldingItem* itemOnPath(const FXFoldingList* tree, const osg::NodePath& path, const osg::Drawable* drawable) {
  FXFoldingItem* item = tree->getFirstItem();
  if (path.empty() || !item || objectOfItem(tree, item) != path.front()) return NULL;
  // Starts at 1 because the top item has already matched the path's front; a step without a match
  // makes item NULL and ends the walk.
  for (size_t i = 1; item && i < path.size(); ++i) item = childShowing(tree, item, path[i]);
  if (item && drawable) item = childShowing(tree, item, drawable);
  return item;
}
