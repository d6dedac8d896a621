#ifndef SCENETREE_H
#define SCENETREE_H

#include <fx.h>
#include <osg/Node>
#include <vector>

#include "editing/ChildPlace.h"
#include "tree/ViewerFoldingList.h"

namespace osg {
class Drawable;
class Object;
class PrimitiveSet;
}

/// The scene tree: one row per node, drawable and primitive set, each row
/// holding the object it shows. A node below several parents has a row
/// below each of theirs. This class is the one place that knows which row
/// shows which object; it lists the scene, keeps the rows in step with
/// changes, says which row is selected and which are open, and finds rows
/// by name.
class SceneTree : public ViewerFoldingList {
  FXDECLARE(SceneTree)
public:
  /// The objects of a row and of the rows above it, from the top row down.
  typedef std::vector<const osg::Object*> RowPath;
private:
  FX::FXFoldingItem* selected;     // the row whose selection was last announced to the target
  FX::FXFoldingItem* findAnchor;   // the row after which typing a find text looks
  FX::FXFoldingItem* lastFound;    // the row a find selected last
  FX::FXIcon*        markIcons[4]; // by StateMark: the icon of a row whose object carries render state
protected:
  SceneTree();
private:
  SceneTree(const SceneTree&);
  SceneTree& operator=(const SceneTree&);
  void addNode(osg::Node* node, FX::FXFoldingItem* parentRow);
  void addDrawables(osg::Geode* geode, FX::FXFoldingItem* geodeRow);
  FX::FXFoldingItem* onlyRowShowing(const osg::Object* object) const;
  bool findFrom(FX::FXFoldingItem* anchor, const FX::FXString& text);
  FX::FXIcon* markIconOf(const osg::Object* object) const;
public:
  /// Construct with the arguments of an FXFoldingList.
  SceneTree(FX::FXComposite* p, FX::FXObject* tgt = NULL, FX::FXSelector sel = 0,
            FX::FXuint opts = FX::FOLDINGLIST_NORMAL, FX::FXint x = 0, FX::FXint y = 0, FX::FXint w = 0,
            FX::FXint h = 0);

  /// Create the window and the icons that mark rows carrying render state.
  virtual void create();

  /// Row text of a node or drawable: name (or "<anonymous>"), tab, type.
  static FX::FXString itemLabel(const osg::Object* object);

  /// Row text of a primitive set: mode name, tab, type.
  static FX::FXString primitiveSetLabel(const osg::PrimitiveSet* primitiveSet);

  // Listing

  /// List the scene below root afresh, its groups and geodes open; no row
  /// is selected then.
  void showScene(osg::Node* root);

  /// List the scene below root afresh, keeping open or closed the rows the
  /// user opened or closed wherever their objects are reached the same way.
  void showSceneKeepingOpen(osg::Node* root);

  /// Every row of the object shows its name, type and state mark anew.
  void relabel(const osg::Object* object);

  /// Bring the rows in step with a child of root that went from one place
  /// to another; the child's row at its new place, NULL if none.
  FX::FXFoldingItem* showMovedChild(osg::Node* root, osg::Node* child, const ChildPlace& from, const ChildPlace& to);

  // Rows and objects

  /// The scene object a row shows.
  osg::Object* objectOf(const FX::FXFoldingItem* row) const;

  /// The objects from the top row down to the row.
  RowPath pathOf(const FX::FXFoldingItem* row) const;

  /// The row reached from the top by the objects of the path, taking the
  /// first row of each object on the way; NULL when there is none.
  FX::FXFoldingItem* rowAt(const RowPath& path) const;

  /// The nodes of the rows above a row, from the top row down to its
  /// parent's: the path through the scene by which the row reaches its object.
  osg::NodePath ancestorNodesOf(const FX::FXFoldingItem* row) const;

  /// The row reached by following the path's nodes and, when given, the
  /// drawable below the last one; NULL when the tree shows no such row.
  FX::FXFoldingItem* rowOnPath(const osg::NodePath& path, const osg::Drawable* drawable = NULL) const;

  /// The row that stands for a row in space, to be shown and framed: the
  /// row itself when its object is a node (drawables are nodes), else the
  /// row above it (a primitive set is seen as its geometry).
  FX::FXFoldingItem* spatialRowOf(FX::FXFoldingItem* row) const;

  /// The first row showing the object below a row of parent (any row when
  /// parent is NULL).
  FX::FXFoldingItem* rowShowing(const osg::Object* object, const osg::Object* parent = NULL) const;

  // Selection

  /// Select a row as a click would, telling the target, even when it was
  /// selected already; the rows above it open and it is scrolled to.
  void selectRow(FX::FXFoldingItem* row);

  /// Select the selected row again if it shows the object, else its first row.
  void selectObject(const osg::Object* object);

  /// The row last selected, NULL when none since the scene was listed.
  FX::FXFoldingItem* getSelectedItem() const { return selected; }

  /// Note the selected row before the target hears of it.
  virtual FX::FXbool selectItem(FX::FXFoldingItem* item, FX::FXbool notify = FALSE);

  // Find: rows whose name holds a text, in the tree's order

  /// The first enabled row after the given one (from the top when NULL)
  /// whose name holds the text: rows are taken in the tree's order, closed
  /// ones included, and past the last row the search goes on from the
  /// first, the given row itself coming last. NULL when no row matches.
  FX::FXFoldingItem* findRow(FX::FXFoldingItem* after, const FX::FXString& text) const;

  /// A new search starts after the selected row.
  void startFind();

  /// Select the match of a text being typed: looked for from the same row
  /// as before, so that a longer text keeps a row that still matches, unless
  /// another row was selected meanwhile. False when no row matches.
  bool findTyped(const FX::FXString& text);

  /// Select the next match after the selected row; false when none.
  bool findNext(const FX::FXString& text);

  virtual ~SceneTree();
};

#endif
