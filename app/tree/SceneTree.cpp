#include "tree/SceneTree.h"
#include "tree/DrawnPrimitiveSets.h"
#include "tree/RowAfterDelete.h"
#include "tree/SceneLabels.h"
#include "tree/SceneRow.h"
#include "tree/ScenePlaces.h"
#include "tree/StateMark.h"
#include "tree/TreeSearch.h"

#include <algorithm>
#include <fxkeys.h>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Switch>

using namespace FX;

FXDEFMAP(SceneTree) SceneTreeMap[] = {
  FXMAPFUNC(SEL_TIMEOUT, SceneTree::ID_FOLLOW_PAGED, SceneTree::onFollowPaged),
  FXMAPFUNC(SEL_LEFTBUTTONPRESS, 0, SceneTree::onLeftBtnPress),
  FXMAPFUNC(SEL_LEFTBUTTONRELEASE, 0, SceneTree::onLeftBtnRelease),
  FXMAPFUNC(SEL_KEYPRESS, 0, SceneTree::onKeyPress),
};

FXIMPLEMENT(SceneTree, ViewerFoldingList, SceneTreeMap, ARRAYNUMBER(SceneTreeMap))

const FXint SceneTree::LISTED_ROWS;
const FXuint SceneTree::FOLLOW_PAGED_MS;

SceneTree::SceneTree() : following(NULL), markIcons() {}

SceneTree::SceneTree(FXComposite* p, FXObject* tgt, FXSelector sel, FXuint opts, FXint x, FXint y, FXint w, FXint h)
    : ViewerFoldingList(p, tgt, sel, opts, x, y, w, h), following(NULL), markIcons() {
  for (int mark = NO_STATE_MARK; mark <= TEXTURE_MARK; ++mark)
    markIcons[mark] = makeStateMarkIcon(getApp(), static_cast<StateMark>(mark));
}

// Rows listed later share the icons, so they exist before the first row does.
void SceneTree::create() {
  for (FXIcon* icon : markIcons)
    if (icon) icon->create();
  ViewerFoldingList::create();
}

FXString SceneTree::itemLabel(const osg::Object* object) {
  return FXStringFormat("%s\t%s", displayName(*object).c_str(), rowTypeText(*object).c_str());
}

// The mark stands before the name; the texts stay those of the columns.
// A primitive set holds no render state and has no mark.
FXIcon* SceneTree::markIconOf(const osg::Object* object) const {
  if (dynamic_cast<const osg::PrimitiveSet*>(object)) return NULL;
  return markIcons[stateMarkOf(*object)];
}

FXString SceneTree::primitiveSetLabel(const osg::PrimitiveSet* primitiveSet) {
  return FXStringFormat("%s\t%s", primitiveModeName(primitiveSet->getMode()), qualifiedTypeName(*primitiveSet).c_str());
}

namespace {

// What the rows below a row stand for: a group's children, which for a
// geode are its drawables, or, for a geometry listed below its geode, the
// primitive sets it draws. Other rows have none.
struct RowsBelow {
  osg::Group*    group;
  osg::Geometry* geometry;
  RowsBelow(osg::Object* object, const osg::Object* parent) : group(NULL), geometry(NULL) {
    osg::Node* node = object->asNode();
    if (!node) return;
    const osg::Node* parentNode = parent ? parent->asNode() : NULL;
    if (parentNode && parentNode->asGeode()) {
      if (node->asGeometry()) geometry = drawnPrimitiveSetsOwner(node->asGeometry());
    } else {
      group = node->asGroup();
    }
  }
  unsigned int size() const {
    return group ? group->getNumChildren() : geometry ? geometry->getNumPrimitiveSets() : 0;
  }
  osg::Object* at(unsigned int i) const {
    return group ? static_cast<osg::Object*>(group->getChild(i)) : geometry->getPrimitiveSet(i);
  }
};

// Rows are listed open exactly when they show a group (geodes included).
bool openByDefault(const osg::Object* object) {
  return dynamic_cast<const osg::Group*>(object) != NULL;
}

bool isAtOrBelow(const FXFoldingItem* row, const FXFoldingItem* top) {
  for (; row; row = row->getParent())
    if (row == top) return true;
  return false;
}

}

// What a listing had made of a row: whether it was open, whether its rows
// below were made, and what was made of those.
struct SceneTree::MadeRows {
  const osg::Object*    object;
  bool                  open;
  bool                  made;
  std::vector<MadeRows> below;

  explicit MadeRows(const SceneTree& tree, const FXFoldingItem* row)
      : object(tree.objectOf(row)), open(row->isExpanded()), made(!tree.hasUnmadeRows(row)) {
    for (const FXFoldingItem* child = row->getFirst(); child; child = child->getNext())
      below.push_back(MadeRows(tree, child));
  }

  // The first entry of the object, this one or one below it.
  const MadeRows* find(const osg::Object* wanted) const {
    if (object == wanted) return this;
    for (const MadeRows& entry : below)
      if (const MadeRows* found = entry.find(wanted)) return found;
    return NULL;
  }
};

// What a filter keeps: the text, the search that tells which rows lead to
// a match (it remembers what it found below each group until the next
// listing), what the listing had made before the filter, to come back to,
// and the path of the row last selected, which a text that matches
// nothing hides but does not forget.
struct SceneTree::Filter {
  FXString    text;
  SceneSearch search;
  MadeRows    unfiltered;
  RowPath     lastSelected;
  bool        matched;

  explicit Filter(const MadeRows& unfiltered)
      : search(NULL, SceneSearch::Test()), unfiltered(unfiltered), matched(true) {}
};

// A primitive set's row is selected like any other, with a click or the
// keys: the Edit menu deletes it, and the panels show its geometry's state.
FXFoldingItem* SceneTree::makeRow(FXFoldingItem* parentRow, osg::Object* object, FXFoldingItem* before) {
  FXIcon* mark = markIconOf(object);
  FXFoldingItem* row = new SceneRow(rowLabel(object), mark, mark, object);
  if (listsRowsBelow(object, parentRow ? objectOf(parentRow) : NULL)) row->setHasItems(TRUE);
  notePaged(object);
  if (before)
    insertItem(before, parentRow, row, TRUE);
  else
    appendItem(parentRow, row, TRUE);
  if (!rowNote(row).empty()) setItemText(row, rowText(row));
  return row;
}

bool SceneTree::showsGreyed(const FXFoldingItem* row) const {
  if (!hiddenTest) return false;
  for (; row; row = row->getParent())
    if (hiddenTest(objectOf(row))) return true;
  return false;
}

bool SceneTree::hasUnmadeRows(const FXFoldingItem* row) const {
  return row->hasItems() && !row->getFirst();
}

// The rows are made closed, each with its expander when it has rows below.
FXint SceneTree::makeRowsBelow(FXFoldingItem* row) {
  row->setHasItems(FALSE);
  const RowsBelow below(objectOf(row), row->getParent() ? objectOf(row->getParent()) : NULL);
  const unsigned int count = below.size();
  FXint made = 0;
  for (unsigned int i = 0; i < count; ++i) {
    if (!isListed(below.at(i))) continue;
    makeRow(row, below.at(i));
    ++made;
  }
  return made;
}

// Depth first, as a listing of every row would go: within the budget a row
// is opened when it shows a group and its rows below are made, open or
// not; past it rows stay as they were made. The flag is set before the
// rows below are appended, so no expansion message is sent.
void SceneTree::listOpen(FXFoldingItem* row, FXint& budget) {
  if (budget <= 0) return;
  if (openByDefault(objectOf(row))) row->setExpanded(TRUE);
  if (hasUnmadeRows(row)) budget -= makeRowsBelow(row);
  for (FXFoldingItem* child = row->getFirst(); child; child = child->getNext()) listOpen(child, budget);
}

// No row of the old listing stays referenced. The window shows the wait
// cursor around a listing: the first one, of the empty scene, comes before
// the application has made its cursors.
void SceneTree::showScene(osg::Node* root) {
  filter.reset();
  listAll(root);
}

void SceneTree::listAll(osg::Node* root) {
  paged.clear();
  chosen.clear();
  following = NULL;
  clearItems(FALSE);
  FXint budget = LISTED_ROWS - 1;
  FXFoldingItem* top = makeRow(NULL, root);
  selectTop(top);
  listOpen(top, budget);
  recalc();
}

// The rows below a row are matched with what was made of them in order,
// each entry taken once, so that a node listed twice below one parent gets
// back both of its rows. Rows that were not there before are listed as a
// listing would list them. The top row of the old listing may come back
// below another row: a root that went back into the group that had
// replaced it.
void SceneTree::remake(FXFoldingItem* row, const MadeRows& made, const MadeRows& top, FXint& budget) {
  if (made.open) row->setExpanded(TRUE);
  if (!made.made) return;
  if (hasUnmadeRows(row)) makeRowsBelow(row);
  std::vector<MadeRows>::const_iterator next = made.below.begin();
  for (FXFoldingItem* child = row->getFirst(); child; child = child->getNext()) {
    std::vector<MadeRows>::const_iterator entry = next;
    while (entry != made.below.end() && entry->object != objectOf(child)) ++entry;
    if (entry != made.below.end()) {
      remake(child, *entry, top, budget);
      next = entry + 1;
    } else if (objectOf(child) == top.object && &made != &top) {
      remake(child, top, top, budget);
    } else {
      listOpen(child, budget);
    }
  }
}

void SceneTree::showSceneKeepingOpen(osg::Node* root) {
  FXFoldingItem* oldTop = getFirstItem();
  if (!oldTop) {
    showScene(root);
  } else if (filter) {
    refilter(root);
  } else {
    relist(root, MadeRows(*this, oldTop));
  }
}

void SceneTree::relist(osg::Node* root, const MadeRows& made) {
  paged.clear();
  chosen.clear();
  following = NULL;
  clearItems(FALSE);
  FXint budget = LISTED_ROWS - 1;
  FXFoldingItem* top = makeRow(NULL, root);
  selectTop(top);
  const MadeRows* entry = made.find(root);
  if (entry)
    remake(top, *entry, made, budget);
  else
    listOpen(top, budget);
  recalc();
}

// A primitive set's row names its mode, whatever name it is given.
FXString SceneTree::rowLabel(const osg::Object* object) {
  const osg::PrimitiveSet* primitiveSet = dynamic_cast<const osg::PrimitiveSet*>(object);
  return primitiveSet ? primitiveSetLabel(primitiveSet) : itemLabel(object);
}

void SceneTree::relabel(const osg::Object* object) {
  if (filter) {
    refilter(topNode());
    return;
  }
  FXIcon* mark = markIconOf(object);
  for (FXFoldingItem* row = getFirstItem(); row; row = row->getBelow()) {
    if (objectOf(row) != object) continue;
    setItemText(row, rowText(row));
    setItemOpenIcon(row, mark);
    setItemClosedIcon(row, mark);
  }
}

// The type column says after the type what the row's place holds for it:
// that the switch above has it off, that its object has several parents
// in the scene. The top row is the scene's root, which has none.
std::string SceneTree::rowNote(FXFoldingItem* row) {
  const osg::Node* node = objectOf(row)->asNode();
  if (!node || !row->getParent()) return std::string();
  std::string note;
  const osg::Switch* above = dynamic_cast<const osg::Switch*>(objectOf(row->getParent()));
  if (above && !above->getValue(childIndexOf(row))) note = "off";
  if (node->getNumParents() > 1) {
    const unsigned int parents = parentsInScene(*node, *topNode());
    if (parents > 1) note += (note.empty() ? "" : ", ") + std::to_string(parents) + " parents";
  }
  return note;
}

FXString SceneTree::rowText(FXFoldingItem* row) {
  const std::string note = rowNote(row);
  const FXString label = rowLabel(objectOf(row));
  return note.empty() ? label : label + " [" + note.c_str() + "]";
}

// Only a row whose object has several parents, one below a switch or one
// with a note may have a new note: an edit elsewhere changes what the
// others say.
void SceneTree::refreshNotes() {
  for (FXFoldingItem* row = getFirstItem(); row; row = row->getBelow()) {
    const osg::Node* node = objectOf(row)->asNode();
    const bool belowSwitch = row->getParent() && dynamic_cast<const osg::Switch*>(objectOf(row->getParent()));
    const FXString& text = row->getText();
    const bool noted = !text.empty() && text[text.length() - 1] == ']';
    if (!noted && !belowSwitch && (!node || node->getNumParents() < 2)) continue;
    const FXString now = rowText(row);
    if (now != text) setItemText(row, now);
  }
}

// Moving the one row keeps what is open. When the old or the new parent is
// listed more than once, every one of its rows has changed, so the scene is
// listed again instead. A parent whose rows below are not made yet needs
// nothing but its expander right; one without a row at all, nothing.
FXFoldingItem* SceneTree::showMovedChild(osg::Node* root, osg::Node* child, const ChildPlace& from,
                                         const ChildPlace& to) {
  if (filter) {
    refilter(root);
    return NULL;
  }
  bool severalOld = false, severalNew = false;
  FXFoldingItem* oldParentRow = onlyRowShowing(from.parent.get(), severalOld);
  FXFoldingItem* newParentRow = onlyRowShowing(to.parent.get(), severalNew);
  if (severalOld || severalNew) {
    showSceneKeepingOpen(root);
    FXFoldingItem* row = rowShowing(child, to.parent.get());
    if (row) return row;
    const osg::Object* parent = to.parent.get();
    FXFoldingItem* parentRow = firstRowWhere([parent](const osg::Object& object) { return &object == parent; });
    return parentRow ? childRow(parentRow, to.index) : NULL;
  }
  // The rows below a parent's row stand for its children in order.
  FXFoldingItem* row = NULL;
  if (oldParentRow && !hasUnmadeRows(oldParentRow)) row = childRow(oldParentRow, from.index);
  if (newParentRow && !hasUnmadeRows(newParentRow)) {
    FXFoldingItem* before = newParentRow->getFirst();
    for (unsigned int i = 0; before && (before == row || i < to.index); before = before->getNext())
      if (before != row) ++i;
    if (row)
      moveItem(before, newParentRow, row);
    else
      row = makeRow(newParentRow, child, before);
  } else if (row) {
    removeRow(row);
    row = NULL;
  }
  if (oldParentRow) noteRowsBelow(oldParentRow);
  if (newParentRow) noteRowsBelow(newParentRow);
  if (row || !newParentRow) return row;
  return childRow(newParentRow, to.index);
}

// A row whose rows below are not made shows its expander exactly while its
// object has something to list below it.
void SceneTree::noteRowsBelow(FXFoldingItem* row) {
  if (row->getFirst()) return;
  row->setHasItems(listsRowsBelow(objectOf(row), row->getParent() ? objectOf(row->getParent()) : NULL));
  updateItem(row);
}

// Nothing keeps pointing at a row that is gone.
void SceneTree::removeRow(FXFoldingItem* row) {
  forgetChosen(row);
  if (isAtOrBelow(following, row)) following = NULL;
  removeItem(row, FALSE);
}

// Filtered, the rows below a row stand for the children that lead to a
// match, in order; the others have none.
FXFoldingItem* SceneTree::childRow(FXFoldingItem* row, unsigned int index) {
  if (hasUnmadeRows(row)) makeRowsBelow(row);
  unsigned int position = index;
  if (filter) {
    const RowsBelow below(objectOf(row), row->getParent() ? objectOf(row->getParent()) : NULL);
    if (index >= below.size() || !isListed(below.at(index))) return NULL;
    position = 0;
    for (unsigned int i = 0; i < index; ++i)
      if (isListed(below.at(i))) ++position;
  }
  FXFoldingItem* child = row->getFirst();
  for (unsigned int i = 0; child && i < position; ++i) child = child->getNext();
  return child;
}

// The index among its parent's children of the child a row shows.
unsigned int SceneTree::childIndexOf(const FXFoldingItem* row) {
  unsigned int position = 0;
  for (const FXFoldingItem* before = row->getPrev(); before; before = before->getPrev()) ++position;
  if (!filter || !row->getParent()) return position;
  const RowsBelow below(objectOf(row->getParent()),
                        row->getParent()->getParent() ? objectOf(row->getParent()->getParent()) : NULL);
  for (unsigned int i = 0; i < below.size(); ++i)
    if (isListed(below.at(i)) && position-- == 0) return i;
  return below.size();
}

SceneSearch::Place SceneTree::placeOf(const FXFoldingItem* row) {
  SceneSearch::Place place;
  for (; row; row = row->getParent()) place.push_back(childIndexOf(row));
  std::reverse(place.begin(), place.end());
  return place;
}

FXFoldingItem* SceneTree::rowAtPlace(const SceneSearch::Place& place) {
  FXFoldingItem* row = getFirstItem();
  for (size_t level = 1; row && level < place.size(); ++level) row = childRow(row, place[level]);
  return row;
}

// The rows below a parent's row stand for its children in order. A parent
// whose rows below are not made yet makes the new one with the others when
// it is opened; it needs only its expander.
std::vector<FXFoldingItem*> SceneTree::showAddedChild(const osg::Object* parent, osg::Object* child,
                                                      unsigned int index) {
  std::vector<FXFoldingItem*> added;
  if (filter) {
    refilter(topNode());
    return added;
  }
  for (FXFoldingItem* parentRow : rowsShowing(parent)) {
    if (hasUnmadeRows(parentRow)) continue;
    FXFoldingItem* row = makeRow(parentRow, child, childRow(parentRow, index));
    FXint budget = LISTED_ROWS;
    listOpen(row, budget);
    added.push_back(row);
  }
  return added;
}

// The rows that go may hold the selected row, or the row a find goes on
// from: none of them may be kept.
FXFoldingItem* SceneTree::showRemovedChild(const osg::Object* parent, unsigned int index) {
  FXFoldingItem* replacement = NULL;
  if (filter) {
    refilter(topNode());
    return replacement;
  }
  for (FXFoldingItem* parentRow : rowsShowing(parent)) {
    if (hasUnmadeRows(parentRow)) {
      noteRowsBelow(parentRow);
      continue;
    }
    const unsigned int count = static_cast<unsigned int>(parentRow->getNumChildren());
    FXFoldingItem* row = childRow(parentRow, index);
    if (!row) continue;
    const bool heldSelection = isAtOrBelow(selectionAnchor(), row);
    removeRow(row);
    if (!heldSelection) continue;
    const RowAfterDelete next = rowAfterDelete(index, count);
    replacement = parentRow;
    if (next.parent) continue;
    replacement = childRow(parentRow, next.index);
  }
  return replacement;
}

namespace {

std::vector<osg::ref_ptr<osg::Node>> childrenOf(osg::Group& group) {
  std::vector<osg::ref_ptr<osg::Node>> children;
  for (unsigned int i = 0; i < group.getNumChildren(); ++i) children.push_back(group.getChild(i));
  return children;
}

bool holds(const osg::Group& group, const osg::Object* object) {
  for (unsigned int i = 0; i < group.getNumChildren(); ++i)
    if (group.getChild(i) == object) return true;
  return false;
}

}

void SceneTree::notePaged(osg::Object* object) {
  osg::PagedLOD* node = dynamic_cast<osg::PagedLOD*>(object);
  if (!node) return;
  for (const PagedChildren& entry : paged)
    if (entry.node == node) return;
  paged.push_back(PagedChildren{node, childrenOf(*node)});
  if (!getApp()->hasTimeout(this, ID_FOLLOW_PAGED)) getApp()->addTimeout(this, ID_FOLLOW_PAGED, FOLLOW_PAGED_MS);
}

long SceneTree::onFollowPaged(FXObject*, FXSelector, void*) {
  followPagedChildren();
  if (showsPagedNodes()) getApp()->addTimeout(this, ID_FOLLOW_PAGED, FOLLOW_PAGED_MS);
  return 1;
}

// Only the PagedLODs whose children changed cost a look at the rows. The
// children that went stay held until their rows are gone and the
// selection has left them. The selection goes to the nearest row that is
// still there on its way from the top: one PagedLOD may have gone with a
// child of another.
bool SceneTree::followPagedChildren() {
  bool changed = false;
  RowPath replacement;
  std::vector<osg::ref_ptr<osg::Node>> gone;
  for (PagedChildren& entry : paged) {
    osg::ref_ptr<osg::PagedLOD> node;
    if (!entry.node.lock(node)) continue;
    const std::vector<osg::ref_ptr<osg::Node>> now = childrenOf(*node);
    if (now == entry.children) continue;
    changed = true;
    if (!filter)
      for (FXFoldingItem* row : rowsShowing(node.get())) followChildren(row, node.get(), replacement);
    gone.insert(gone.end(), entry.children.begin(), entry.children.end());
    entry.children = now;
  }
  paged.erase(std::remove_if(paged.begin(), paged.end(), [](const PagedChildren& entry) { return !entry.node.valid(); }),
              paged.end());
  if (!changed) return false;
  if (filter) {
    refilter(topNode());
    return true;
  }
  recalc();
  for (; !replacement.empty(); replacement.pop_back())
    if (FXFoldingItem* row = rowAt(replacement)) {
      selectRow(row);
      break;
    }
  return true;
}

// Rows of children that stayed keep what is made and open below them.
void SceneTree::followChildren(FXFoldingItem* row, osg::Group* group, RowPath& replacement) {
  if (hasUnmadeRows(row) || (!row->getFirst() && !row->isExpanded())) {
    noteRowsBelow(row);
    return;
  }
  FXFoldingItem* child = row->getFirst();
  for (unsigned int i = 0; i < group->getNumChildren(); ++i) {
    while (child && objectOf(child) != group->getChild(i) && !holds(*group, objectOf(child))) {
      FXFoldingItem* next = child->getNext();
      if (isAtOrBelow(getSelectedItem(), child)) replacement = pathOf(row);
      removeRow(child);
      child = next;
    }
    if (child && objectOf(child) == group->getChild(i))
      child = child->getNext();
    else
      makeRow(row, group->getChild(i), child);
  }
  while (child) {
    FXFoldingItem* next = child->getNext();
    if (isAtOrBelow(getSelectedItem(), child)) replacement = pathOf(row);
    removeRow(child);
    child = next;
  }
}

std::vector<FXFoldingItem*> SceneTree::rowsShowing(const osg::Object* object) const {
  std::vector<FXFoldingItem*> rows;
  if (onlyWayDown(object, rows)) return rows;
  for (FXFoldingItem* row = getFirstItem(); row; row = row->getBelow())
    if (row->getData() == object) rows.push_back(row);
  return rows;
}

// A node with one parent, whose parent has one and so on up to the top
// row's node, has one row at most: the one reached down that way, past
// the rows of its siblings only. Many edits in a tree of many made rows
// look for such rows. False when the node has other ways up.
bool SceneTree::onlyWayDown(const osg::Object* object, std::vector<FXFoldingItem*>& rows) const {
  FXFoldingItem* top = getFirstItem();
  const osg::Node* node = dynamic_cast<const osg::Node*>(object);
  if (!node || !top) return false;
  std::vector<const osg::Node*> way(1, node);
  while (way.back() != top->getData()) {
    if (way.back()->getNumParents() > 1) return false;
    if (way.back()->getNumParents() == 0) return true;
    way.push_back(way.back()->getParent(0));
  }
  FXFoldingItem* row = top;
  for (std::vector<const osg::Node*>::reverse_iterator next = way.rbegin() + 1; row && next != way.rend(); ++next) {
    FXFoldingItem* child = row->getFirst();
    while (child && child->getData() != *next) child = child->getNext();
    row = child;
  }
  if (row) rows.push_back(row);
  return true;
}

osg::Node* SceneTree::topNode() const {
  FXFoldingItem* top = getFirstItem();
  return top ? objectOf(top)->asNode() : NULL;
}

// The scene is searched, not the rows: most of them may not be made yet.
FXFoldingItem* SceneTree::firstRowWhere(const SceneSearch::Test& test, FXFoldingItem* after) {
  SceneSearch search(topNode(), test);
  SceneSearch::Place found;
  if (!search.findAfter(after ? placeOf(after) : SceneSearch::Place(), found)) return NULL;
  return rowAtPlace(found);
}

osg::Object* SceneTree::objectOf(const FXFoldingItem* row) const {
  return static_cast<osg::Object*>(getItemData(row));
}

SceneTree::RowPath SceneTree::pathOf(const FXFoldingItem* row) const {
  RowPath path;
  for (; row; row = row->getParent()) path.push_back(objectOf(row));
  std::reverse(path.begin(), path.end());
  return path;
}

FXFoldingItem* SceneTree::rowAt(const RowPath& path) {
  FXFoldingItem* row = getFirstItem();
  for (size_t level = 0; row && level < path.size(); ++level) {
    while (row && objectOf(row) != path[level]) row = row->getNext();
    if (!row || level + 1 == path.size()) return row;
    if (hasUnmadeRows(row)) makeRowsBelow(row);
    row = row->getFirst();
  }
  return NULL;
}

osg::NodePath SceneTree::ancestorNodesOf(const FXFoldingItem* row) const {
  osg::NodePath path;
  for (const FXFoldingItem* above = row->getParent(); above; above = above->getParent())
    path.push_back(objectOf(above)->asNode());
  std::reverse(path.begin(), path.end());
  return path;
}

FXFoldingItem* SceneTree::rowOnPath(const osg::NodePath& path, const osg::Drawable* drawable) {
  RowPath objects(path.begin(), path.end());
  if (drawable) objects.push_back(drawable);
  return rowAt(objects);
}

FXFoldingItem* SceneTree::spatialRowOf(FXFoldingItem* row) const {
  if (row->getParent() && !dynamic_cast<osg::Node*>(objectOf(row))) return row->getParent();
  return row;
}

FXFoldingItem* SceneTree::rowShowing(const osg::Object* object, const osg::Object* parent) const {
  for (FXFoldingItem* row = getFirstItem(); row; row = row->getBelow())
    if (objectOf(row) == object && (!parent || (row->getParent() && objectOf(row->getParent()) == parent)))
      return row;
  return NULL;
}

// The one made row showing the object, or NULL when it is shown by none or
// by several, which several then says.
FXFoldingItem* SceneTree::onlyRowShowing(const osg::Object* object, bool& several) const {
  FXFoldingItem* found = NULL;
  several = false;
  for (FXFoldingItem* row = getFirstItem(); row; row = row->getBelow()) {
    if (objectOf(row) != object) continue;
    if (found) {
      several = true;
      return NULL;
    }
    found = row;
  }
  return found;
}

// The one way other than a click by which the selection moves: the target
// hears of it as of a click, so the panel is filled again even when the
// row was selected already. The row is selected before it becomes the
// current one: in browse mode that would select it without a word.
void SceneTree::selectRow(FXFoldingItem* row) {
  for (FXFoldingItem* above = row->getParent(); above; above = above->getParent())
    if (!above->isExpanded()) expandTree(above, FALSE);
  killSelection(FALSE);
  selectItem(row, TRUE);
  setCurrentItem(row, FALSE);
  makeItemVisible(row);
}

void SceneTree::selectObject(const osg::Object* object) {
  FXFoldingItem* selected = getSelectedItem();
  FXFoldingItem* row = selected && objectOf(selected) == object ? selected : rowShowing(object);
  if (!row) row = firstRowWhere([object](const osg::Object& candidate) { return &candidate == object; });
  if (row) selectRow(row);
}

FXbool SceneTree::expandTree(FXFoldingItem* tree, FXbool notify) {
  if (tree && hasUnmadeRows(tree)) makeRowsBelow(tree);
  return ViewerFoldingList::expandTree(tree, notify);
}

// Clicks, keys and selectRow all come here; the list tells the target of a
// row that was not selected before.
FXbool SceneTree::selectItem(FXFoldingItem* item, FXbool notify) {
  if (notify && item && !item->isSelected()) {
    chosen.erase(std::remove(chosen.begin(), chosen.end(), item), chosen.end());
    chosen.push_back(item);
  }
  return ViewerFoldingList::selectItem(item, notify);
}

// The target hears of the row that leaves first, while the last chosen
// is the one still selected; then of the row that takes its place.
FXbool SceneTree::deselectItem(FXFoldingItem* item, FXbool notify) {
  FXFoldingItem* lastBefore = getSelectedItem();
  chosen.erase(std::remove(chosen.begin(), chosen.end(), item), chosen.end());
  const FXbool changed = ViewerFoldingList::deselectItem(item, notify);
  FXFoldingItem* lastNow = getSelectedItem();
  if (changed && notify && lastNow && lastNow != lastBefore) announceChosen(lastNow);
  return changed;
}

FXbool SceneTree::toggleItem(FXFoldingItem* item, FXbool notify) {
  return item->isSelected() ? deselectItem(item, notify) : selectItem(item, notify);
}

// One word for the whole selection, not one per row: a click that
// replaces a thousand selected rows tells of them once.
FXbool SceneTree::killSelection(FXbool notify) {
  chosen.clear();
  const FXbool changed = ViewerFoldingList::killSelection(FALSE);
  if (changed && notify && target) target->tryHandle(this, FXSEL(SEL_DESELECTED, message), NULL);
  return changed;
}

// The list's own press handling selects; what it does with Shift (the
// range from the anchor, in the tree's order) leaves the last chosen row
// to chance, and an empty place clicked alone would empty the selection.
long SceneTree::onLeftBtnPress(FXObject* sender, FXSelector sel, void* ptr) {
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  const bool extending = (event->state & (SHIFTMASK | CONTROLMASK)) != 0;
  if (!extending && !getItemAt(event->win_x, event->win_y)) {
    handle(this, FXSEL(SEL_FOCUS_SELF, 0), ptr);
    dragState = 1;
    grab();
    return 1;
  }
  ViewerFoldingList::onLeftBtnPress(sender, sel, ptr);
  if (event->state & SHIFTMASK) chooseCurrentLast();
  return 1;
}

// The row Shift went to is the one chosen last.
void SceneTree::chooseCurrentLast() {
  FXFoldingItem* current = getCurrentItem();
  if (!current || !current->isSelected() || current == getSelectedItem()) return;
  chosen.erase(std::remove(chosen.begin(), chosen.end(), current), chosen.end());
  chosen.push_back(current);
  announceChosen(current);
}

bool SceneTree::selectFollowing() {
  FXFoldingItem* row = following;
  following = NULL;
  if (row) selectRow(row);
  return row != NULL;
}

// A plain click on a row leaves the others selected until the release,
// when the list selects the clicked row alone, anew even when it was the
// only one: a click on the one selected row would fill the panels again.
// The list leaves the selection alone on a release with Shift held.
long SceneTree::onLeftBtnRelease(FXObject* sender, FXSelector sel, void* ptr) {
  FXEvent event = *static_cast<const FXEvent*>(ptr);
  FXFoldingItem* clicked = getCurrentItem();
  const bool plain = (event.state & (SHIFTMASK | CONTROLMASK)) == 0;
  if (plain && clicked && clicked->isSelected() && selectedRows().size() == 1) event.state |= SHIFTMASK;
  return ViewerFoldingList::onLeftBtnRelease(sender, sel, &event);
}

namespace {

bool movesTheCurrentRow(FXuint code) {
  switch (code) {
    case KEY_Up: case KEY_KP_Up: case KEY_Down: case KEY_KP_Down: case KEY_Left: case KEY_KP_Left:
    case KEY_Right: case KEY_KP_Right: case KEY_Home: case KEY_KP_Home: case KEY_End: case KEY_KP_End:
    case KEY_Page_Up: case KEY_KP_Page_Up: case KEY_Page_Down: case KEY_KP_Page_Down: return true;
    default: return false;
  }
}

}

// With Ctrl the list would move the current row without selecting it; the
// keys select the row they go to, with Ctrl or without, as they always did.
long SceneTree::onKeyPress(FXObject* sender, FXSelector sel, void* ptr) {
  FXEvent event = *static_cast<const FXEvent*>(ptr);
  if (movesTheCurrentRow(event.code)) event.state &= ~CONTROLMASK;
  const long handled = ViewerFoldingList::onKeyPress(sender, sel, &event);
  if (movesTheCurrentRow(event.code) && (event.state & SHIFTMASK)) chooseCurrentLast();
  return handled;
}

void SceneTree::announceChosen(FXFoldingItem* row) {
  if (target) target->tryHandle(this, FXSEL(SEL_SELECTED, message), row);
}

void SceneTree::addToSelection(FXFoldingItem* row) {
  for (FXFoldingItem* above = row->getParent(); above; above = above->getParent())
    if (!above->isExpanded()) expandTree(above, FALSE);
  if (row->isSelected()) {
    chosen.erase(std::remove(chosen.begin(), chosen.end(), row), chosen.end());
    chosen.push_back(row);
    announceChosen(row);
  } else {
    selectItem(row, TRUE);
  }
  setCurrentItem(row, FALSE);
  makeItemVisible(row);
}

// A listing starts with its top row selected and current, the panels
// showing it before any other row is made.
void SceneTree::selectTop(FXFoldingItem* top) {
  selectItem(top, TRUE);
  setCurrentItem(top, FALSE);
}

void SceneTree::forgetChosen(const FXFoldingItem* row) {
  chosen.erase(std::remove_if(chosen.begin(), chosen.end(),
                              [row](const FXFoldingItem* entry) { return isAtOrBelow(entry, row); }),
               chosen.end());
}

FXFoldingItem* SceneTree::getSelectedItem() const {
  for (std::vector<FXFoldingItem*>::const_reverse_iterator row = chosen.rbegin(); row != chosen.rend(); ++row)
    if ((*row)->isSelected()) return *row;
  return NULL;
}

std::vector<FXFoldingItem*> SceneTree::selectedRows() const {
  std::vector<FXFoldingItem*> rows;
  for (FXFoldingItem* row = getFirstItem(); row; row = row->getBelow())
    if (row->isSelected()) rows.push_back(row);
  return rows;
}

// The names are those the rows show; an unnamed object's "<anonymous>" is
// no name.
FXFoldingItem* SceneTree::findRow(FXFoldingItem* after, const FXString& text) {
  return firstRowWhere(findTest(text), after);
}

// The empty text is in every name and selects nothing new.
bool SceneTree::findNext(const FXString& text) {
  if (text.empty()) return true;
  FXFoldingItem* found = findRow(getSelectedItem(), text);
  if (!found) return false;
  if (found != getSelectedItem()) selectRow(found);
  return true;
}

// Filtered, a row is listed when its object is accepted or leads to a
// match; primitive sets are never accepted.
bool SceneTree::isListed(osg::Object* object) {
  if (!filter) return true;
  osg::Node* node = object->asNode();
  return node && filter->search.leadsToAccepted(*node);
}

bool SceneTree::listsRowsBelow(osg::Object* object, const osg::Object* parent) {
  const RowsBelow below(object, parent);
  if (!filter) return below.size() != 0;
  for (unsigned int i = 0; i < below.size(); ++i)
    if (isListed(below.at(i))) return true;
  return false;
}

// The first filter remembers the rows as they were, which every later
// text of the same filter keeps for the way back.
bool SceneTree::filterRows(const FXString& text) {
  if (text.empty()) {
    clearFilter();
    return true;
  }
  if (!getFirstItem()) return false;
  const RowPath previous = selectedPath();
  if (!filter) filter.reset(new Filter(MadeRows(*this, getFirstItem())));
  filter->text = text;
  listFiltered(topNode());
  filter->matched = selectMatch(previous);
  filter->lastSelected = filter->matched ? pathOf(getSelectedItem()) : previous;
  return filter->matched;
}

// While nothing matches, the top row that the listing selected stands in
// for the row chosen before.
SceneTree::RowPath SceneTree::selectedPath() const {
  FXFoldingItem* selected = getSelectedItem();
  if (filter && (!filter->matched || !selected)) return filter->lastSelected;
  return selected ? pathOf(selected) : RowPath();
}

void SceneTree::listFiltered(osg::Node* root) {
  filter->search = SceneSearch(root, findTest(filter->text));
  listAll(root);
}

// A longer text keeps a row that still matches; a row on the way to
// matches, or one that no longer shows, gives way to the first match after
// it. Without a match the top row is selected, as after any listing.
bool SceneTree::selectMatch(const RowPath& previous) {
  FXFoldingItem* row = previous.empty() ? NULL : rowAt(previous);
  if (row && filter->search.acceptsObject(*objectOf(row))) {
    selectRow(row);
    return true;
  }
  SceneSearch::Place found;
  if (!filter->search.findAfter(row ? placeOf(row) : SceneSearch::Place(), found)) {
    if (row) selectRow(row);
    return false;
  }
  row = rowAtPlace(found);
  if (row) selectRow(row);
  return row != NULL;
}

void SceneTree::clearFilter() {
  if (!filter) return;
  const RowPath previous = selectedPath();
  const std::unique_ptr<Filter> ended(filter.release());
  relist(topNode(), ended->unfiltered);
  reselect(previous);
}

// After a change the filter is found again in the scene as it is now, and
// the selection stays as far down its path as the rows still lead.
void SceneTree::refilter(osg::Node* root) {
  const RowPath previous = selectedPath();
  listFiltered(root);
  SceneSearch::Place anyMatch;
  filter->matched = filter->search.findAfter(SceneSearch::Place(), anyMatch);
  reselect(previous);
  if (getSelectedItem() && filter->matched) filter->lastSelected = pathOf(getSelectedItem());
}

void SceneTree::reselect(RowPath path) {
  for (; !path.empty(); path.pop_back())
    if (FXFoldingItem* row = rowAt(path)) {
      selectRow(row);
      return;
    }
}

SceneTree::~SceneTree() {
  getApp()->removeTimeout(this, ID_FOLLOW_PAGED);
  for (FXIcon* icon : markIcons) delete icon;
}
