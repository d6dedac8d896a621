#ifndef SCENETREE_H
#define SCENETREE_H

#include <fx.h>
#include <functional>
#include <osg/Node>
#include <osg/PagedLOD>
#include <osg/observer_ptr>
#include <osg/ref_ptr>
#include <memory>
#include <string>
#include <vector>

#include "document/ChildPlace.h"
#include "tree/SceneSearch.h"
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
///
/// Rows are made as they are needed: the rows below a row when it is
/// opened, or when a find, a pick or a selection leads through it. A
/// listing makes the first rows as if every row were made, open or not,
/// up to a bound; beyond it rows are made closed. A row whose rows below
/// are not made yet shows its expander all the same. A scene whose shared
/// nodes give it millions of paths thus costs only the rows looked at.
///
/// A filter shows only the rows that a find text accepts and the rows on
/// the way to them, made as lazily; while it lasts, every change the tree
/// is told of lists the filtered rows again, and clearing it lists the
/// tree as it was before the filter.
class SceneTree : public ViewerFoldingList {
  FXDECLARE(SceneTree)
public:
  /// The objects of a row and of the rows above it, from the top row down.
  typedef std::vector<const osg::Object*> RowPath;

  /// How many rows a listing makes, at most and about, before it makes the
  /// rest only on demand.
  static const FX::FXint LISTED_ROWS = 500;
private:
  struct MadeRows;
  struct Filter;
  // A PagedLOD that rows show, and the children its rows were last brought
  // in step with: held, so that a child the pager has let go of lives on
  // until no row or panel shows it any more. The PagedLOD itself is only
  // looked at: one inside a paged child goes with it.
  struct PagedChildren {
    osg::observer_ptr<osg::PagedLOD>     node;
    std::vector<osg::ref_ptr<osg::Node>> children;
  };
  std::vector<PagedChildren> paged;  // every PagedLOD with a row since the scene was listed
  std::vector<FX::FXFoldingItem*> chosen;  // rows in the order their selection was announced to the target, the last chosen last
  FX::FXFoldingItem* following;    // the row to select once the step being told is over, or NULL
  std::unique_ptr<Filter> filter;  // while the rows are filtered
  FX::FXIcon*        markIcons[4]; // by StateMark: the icon of a row whose object carries render state
  std::function<bool(const osg::Object*)> hiddenTest;  // whether the views hide an object, or empty
protected:
  SceneTree();
private:
  SceneTree(const SceneTree&);
  SceneTree& operator=(const SceneTree&);
  FX::FXFoldingItem* makeRow(FX::FXFoldingItem* parentRow, osg::Object* object, FX::FXFoldingItem* before = NULL);
  FX::FXint makeRowsBelow(FX::FXFoldingItem* row);
  void listOpen(FX::FXFoldingItem* row, FX::FXint& budget);
  void listAll(osg::Node* root);
  void remake(FX::FXFoldingItem* row, const MadeRows& made, const MadeRows& top, FX::FXint& budget);
  void removeRow(FX::FXFoldingItem* row);
  void noteRowsBelow(FX::FXFoldingItem* row);
  FX::FXFoldingItem* childRow(FX::FXFoldingItem* row, unsigned int index);
  SceneSearch::Place placeOf(const FX::FXFoldingItem* row);
  unsigned int childIndexOf(const FX::FXFoldingItem* row);
  FX::FXFoldingItem* rowAtPlace(const SceneSearch::Place& place);
  FX::FXFoldingItem* firstRowWhere(const SceneSearch::Test& test, FX::FXFoldingItem* after = NULL);
  osg::Node* topNode() const;
  FX::FXFoldingItem* onlyRowShowing(const osg::Object* object, bool& several) const;
  std::vector<FX::FXFoldingItem*> rowsShowing(const osg::Object* object) const;
  bool onlyWayDown(const osg::Object* object, std::vector<FX::FXFoldingItem*>& rows) const;
  bool listsRowsBelow(osg::Object* object, const osg::Object* parent);
  bool isListed(osg::Object* object);
  void relist(osg::Node* root, const MadeRows& made);
  void listFiltered(osg::Node* root);
  bool selectMatch(const RowPath& previous);
  void reselect(RowPath path);
  void refilter(osg::Node* root);
  RowPath selectedPath() const;
  FX::FXIcon* markIconOf(const osg::Object* object) const;
  void notePaged(osg::Object* object);
  void followChildren(FX::FXFoldingItem* row, osg::Group* group, RowPath& replacement);
  static FX::FXString rowLabel(const osg::Object* object);
  void forgetChosen(const FX::FXFoldingItem* row);
  void announceChosen(FX::FXFoldingItem* row);
  void selectTop(FX::FXFoldingItem* top);
  void chooseCurrentLast();
  std::string rowNote(FX::FXFoldingItem* row);
  FX::FXString rowText(FX::FXFoldingItem* row);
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

  /// List the scene below root afresh, its groups and geodes open as far
  /// as the listing's bound goes, without a filter; no row is selected then.
  void showScene(osg::Node* root);

  /// List the scene below root afresh, keeping open or closed, and made or
  /// not, the rows that were so wherever their objects are reached the
  /// same way; a group that became the top row keeps what its row had.
  void showSceneKeepingOpen(osg::Node* root);

  /// Every row of the object shows its name, type and state mark anew.
  void relabel(const osg::Object* object);

  /// Every made row says anew after its type whether its object has
  /// several parents ("[2 parents]") and whether the switch above has it
  /// off ("[off]"), which edits elsewhere in the scene change.
  void refreshNotes();

  /// Bring the rows in step with a child of root that went from one place
  /// to another; the child's row at its new place, made if need be, NULL
  /// if the tree lists none.
  FX::FXFoldingItem* showMovedChild(osg::Node* root, osg::Node* child, const ChildPlace& from, const ChildPlace& to);

  /// Bring the rows in step with an object that came into the scene at
  /// index among the children of parent (a geode's drawables, a geometry's
  /// primitive sets): every row of parent gets rows for it there. The new
  /// rows, one per row of parent.
  std::vector<FX::FXFoldingItem*> showAddedChild(const osg::Object* parent, osg::Object* child, unsigned int index);

  /// Bring the rows in step with the object that left index among the
  /// children of parent: every row of parent loses the row there. When the
  /// selected row (or the one to select when the step is over) was one of
  /// them or below one, the row to select instead
  /// (the sibling that took its place, else the one before it, else the
  /// parent's row); else NULL.
  FX::FXFoldingItem* showRemovedChild(const osg::Object* parent, unsigned int index);

  enum {
    ID_FOLLOW_PAGED = ViewerFoldingList::ID_LAST,
    ID_LAST
  };

  /// How often the rows of PagedLODs are brought in step with their children.
  static const FX::FXuint FOLLOW_PAGED_MS = 200;

  /// The timeout that brings them in step, and comes again while rows show one.
  long onFollowPaged(FX::FXObject*, FX::FXSelector, void*);

  /// Whether rows show a PagedLOD, whose children the views' pager adds
  /// and takes away as the camera moves.
  bool showsPagedNodes() const { return !paged.empty(); }

  /// Bring the rows of each PagedLOD in step with the children that the
  /// pager added or took away since; a child that came gets a closed row,
  /// and a selection at or below one that went goes to its PagedLOD's
  /// row. Whether any row changed.
  bool followPagedChildren();

  // Rows and objects

  /// The scene object a row shows.
  osg::Object* objectOf(const FX::FXFoldingItem* row) const;

  /// The objects from the top row down to the row.
  RowPath pathOf(const FX::FXFoldingItem* row) const;

  /// The row reached from the top by the objects of the path, taking the
  /// first row of each object on the way and making the rows on the way;
  /// NULL when the scene has no such row.
  FX::FXFoldingItem* rowAt(const RowPath& path);

  /// The nodes of the rows above a row, from the top row down to its
  /// parent's: the path through the scene by which the row reaches its object.
  osg::NodePath ancestorNodesOf(const FX::FXFoldingItem* row) const;

  /// The row reached by following the path's nodes and, when given, the
  /// drawable below the last one, made if need be; NULL when the tree
  /// lists no such row.
  FX::FXFoldingItem* rowOnPath(const osg::NodePath& path, const osg::Drawable* drawable = NULL);

  /// The row that stands for a row in space, to be shown and framed: the
  /// row itself when its object is a node (drawables are nodes), else the
  /// row above it (a primitive set is seen as its geometry).
  FX::FXFoldingItem* spatialRowOf(FX::FXFoldingItem* row) const;

  /// The first made row showing the object below a row of parent (any row
  /// when parent is NULL).
  FX::FXFoldingItem* rowShowing(const osg::Object* object, const osg::Object* parent = NULL) const;

  /// Whether the rows below a row are still to be made: it has an expander
  /// and nothing below it yet.
  bool hasUnmadeRows(const FX::FXFoldingItem* row) const;

  /// Make the rows below a row that are not made yet, then open it.
  virtual FX::FXbool expandTree(FX::FXFoldingItem* tree, FX::FXbool notify = FALSE);

  // Rows greyed: what the views hide

  /// Let rows ask whether the views hide their object: a row whose object,
  /// or the object of a row above it, is hidden draws greyed.
  void setHiddenTest(const std::function<bool(const osg::Object*)>& test) { hiddenTest = test; }

  /// Whether the row draws greyed.
  bool showsGreyed(const FX::FXFoldingItem* row) const;

  // Selection

  /// Select a row as a click would, telling the target, even when it was
  /// selected already; the rows above it open and it is scrolled to.
  void selectRow(FX::FXFoldingItem* row);

  /// Select the selected row again if it shows the object, else its first
  /// made row, else the first row of it in the tree's order, made for it.
  void selectObject(const osg::Object* object);

  /// Add a row to the selection as a Ctrl-click would, or, when it is
  /// selected already, make it the last chosen; the target hears of it.
  void addToSelection(FX::FXFoldingItem* row);

  /// The selected row chosen last, which the panels show; NULL when none.
  FX::FXFoldingItem* getSelectedItem() const;

  /// Select the row once the step of the history that is being told is
  /// over, instead of every row that each of its changes would select.
  void selectWhenStepEnds(FX::FXFoldingItem* row) { following = row; }

  /// The row that the step's changes selected last, else the selected
  /// one: what the next change of the step goes from.
  FX::FXFoldingItem* selectionAnchor() const { return following ? following : getSelectedItem(); }

  /// Select the row the step's changes left to select; false when none.
  bool selectFollowing();

  /// Every selected row, in the tree's order.
  std::vector<FX::FXFoldingItem*> selectedRows() const;

  /// Note the selected row before the target hears of it.
  virtual FX::FXbool selectItem(FX::FXFoldingItem* item, FX::FXbool notify = FALSE);

  /// A row chosen earlier and still selected becomes the last chosen, and
  /// the target hears of it, when the last one leaves the selection.
  virtual FX::FXbool deselectItem(FX::FXFoldingItem* item, FX::FXbool notify = FALSE);

  virtual FX::FXbool toggleItem(FX::FXFoldingItem* item, FX::FXbool notify = FALSE);

  /// Deselect every row; the target hears of it once, with no row.
  virtual FX::FXbool killSelection(FX::FXbool notify = FALSE);

  /// A Shift-click makes the clicked row the last chosen; an empty place
  /// clicked without Ctrl or Shift leaves the selection alone.
  long onLeftBtnPress(FX::FXObject*, FX::FXSelector, void*);

  /// A click on the one selected row does not select it anew.
  long onLeftBtnRelease(FX::FXObject*, FX::FXSelector, void*);

  /// The arrows, Home, End and the page keys select where they go, Ctrl
  /// held or not; Shift takes the rows on the way.
  long onKeyPress(FX::FXObject*, FX::FXSelector, void*);

  // Find: rows whose object a find text accepts, in the tree's order

  /// The first row after the given one (from the top when NULL) whose
  /// object the find text accepts (findTest): rows are taken in the tree's
  /// order, closed and not yet made ones included, and past the last row
  /// the search goes on from the first, the given row itself coming last.
  /// The row found is made, with the rows on the way to it. NULL when no
  /// row matches.
  FX::FXFoldingItem* findRow(FX::FXFoldingItem* after, const FX::FXString& text);

  /// Select the next match after the selected row; false when none.
  bool findNext(const FX::FXString& text);

  // Filter

  /// Show only the rows whose objects the find text accepts and the rows
  /// on the way to them, open as a listing opens them. The selected row
  /// stays selected while the text accepts its object; else the first
  /// match after it is selected. The empty text clears the filter. False
  /// when nothing matches.
  bool filterRows(const FX::FXString& text);

  /// List every row again, open and made as before the filter, and select
  /// the row of the path that was selected, as far down as it leads.
  void clearFilter();

  /// Whether a filter hides rows.
  bool isFiltered() const { return filter.get() != NULL; }

  virtual ~SceneTree();
};

#endif
