#ifndef SCENETREEITEMS_H
#define SCENETREEITEMS_H

#include <fx.h>
#include <osg/Node>

namespace osg {
class Drawable;
class Object;
}

/// The scene object that a tree item shows (its item data).
osg::Object* objectOfItem(const FX::FXFoldingList* tree, const FX::FXFoldingItem* item);

/// The nodes of the items above an item, from the top item down to its
/// parent's: the path through the scene by which the row reaches its object.
osg::NodePath ancestorNodesOf(const FX::FXFoldingList* tree, const FX::FXFoldingItem* item);

/// The row that stands for the item in space, to be shown and framed: the
/// item itself when its object is a node (drawables are nodes), else the
/// row above it (a primitive set is seen as its geometry).
FX::FXFoldingItem* spatialItemOf(const FX::FXFoldingList* tree, FX::FXFoldingItem* item);

/// The item reached from the top item by following the path's nodes and,
/// when given, the drawable below the last one; NULL when the tree shows no
/// such row. A shared node is found below the parent that the path names.
FX::FXFoldingItem* itemOnPath(const FX::FXFoldingList* tree, const osg::NodePath& path,
                              const osg::Drawable* drawable = NULL);

#endif
