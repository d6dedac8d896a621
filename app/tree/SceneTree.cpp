#include "tree/SceneTree.h"
#include "tree/DrawnPrimitiveSets.h"
#include "tree/SceneLabels.h"
#include "tree/StateMark.h"
#include "tree/TreeSearch.h"

#include <algorithm>
#include <osg/Geode>
#include <osg/Geometry>

using namespace FX;

FXIMPLEMENT(SceneTree, ViewerFoldingList, NULL, 0)

SceneTree::SceneTree() : selected(NULL), findAnchor(NULL), lastFound(NULL), markIcons() {}

SceneTree::SceneTree(FXComposite* p, FXObject* tgt, FXSelector sel, FXuint opts, FXint x, FXint y, FXint w, FXint h)
    : ViewerFoldingList(p, tgt, sel, opts, x, y, w, h), selected(NULL), findAnchor(NULL), lastFound(NULL),
      markIcons() {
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
  return FXStringFormat("%s\t%s", displayName(*object).c_str(), qualifiedTypeName(*object).c_str());
}

// The mark stands before the name; the texts stay those of the columns.
FXIcon* SceneTree::markIconOf(const osg::Object* object) const {
  return markIcons[stateMarkOf(*object)];
}

FXString SceneTree::primitiveSetLabel(const osg::PrimitiveSet* primitiveSet) {
  return FXStringFormat("%s\t%s", primitiveModeName(primitiveSet->getMode()), qualifiedTypeName(*primitiveSet).c_str());
}

void SceneTree::addNode(osg::Node* node, FXFoldingItem* parentRow) {
  FXFoldingItem* row = new FXFoldingItem(itemLabel(node), markIconOf(node), markIconOf(node), node);
  osg::Geode* geode = node->asGeode();
  osg::Group* group = node->asGroup();
  if (geode || group) row->setExpanded(TRUE);
  appendItem(parentRow, row, TRUE);
  if (geode) {
    addDrawables(geode, row);
  } else if (group) {
    for (unsigned int i = 0; i < group->getNumChildren(); ++i) addNode(group->getChild(i), row);
  }
}

// Primitive sets are listed but cannot be selected: they have no panel.
void SceneTree::addDrawables(osg::Geode* geode, FXFoldingItem* geodeRow) {
  for (unsigned int i = 0; i < geode->getNumDrawables(); ++i) {
    osg::Drawable* drawable = geode->getDrawable(i);
    FXFoldingItem* row = appendItem(
        geodeRow, new FXFoldingItem(itemLabel(drawable), markIconOf(drawable), markIconOf(drawable), drawable), TRUE);
    osg::Geometry* geometry = drawable->asGeometry() ? drawnPrimitiveSetsOwner(drawable->asGeometry()) : NULL;
    if (!geometry) continue;
    for (unsigned int j = 0; j < geometry->getNumPrimitiveSets(); ++j) {
      osg::PrimitiveSet* primitiveSet = geometry->getPrimitiveSet(j);
      FXFoldingItem* setRow = new FXFoldingItem(primitiveSetLabel(primitiveSet), NULL, NULL, primitiveSet);
      setRow->setEnabled(FALSE);
      appendItem(row, setRow, TRUE);
    }
  }
}

// No row of the old listing stays referenced. The window shows the wait
// cursor around a listing: the first one, of the empty scene, comes before
// the application has made its cursors.
void SceneTree::showScene(osg::Node* root) {
  selected = NULL;
  findAnchor = NULL;
  lastFound = NULL;
  clearItems(FALSE);
  addNode(root, NULL);
}

namespace {

// Rows are listed open exactly when they show a group (geodes included).
bool openByDefault(const osg::Object* object) {
  return dynamic_cast<const osg::Group*>(object) != NULL;
}

}

// Only rows opened or closed by the user differ from a fresh listing.
void SceneTree::showSceneKeepingOpen(osg::Node* root) {
  std::vector<std::pair<RowPath, bool> > changed;
  for (FXFoldingItem* row = getFirstItem(); row; row = row->getBelow())
    if (bool(row->isExpanded()) != openByDefault(objectOf(row)))
      changed.push_back(std::make_pair(pathOf(row), bool(row->isExpanded())));
  showScene(root);
  for (const std::pair<RowPath, bool>& entry : changed) {
    FXFoldingItem* row = rowAt(entry.first);
    if (!row) continue;
    if (entry.second)
      expandTree(row, FALSE);
    else
      collapseTree(row, FALSE);
  }
}

void SceneTree::relabel(const osg::Object* object) {
  const FXString label = itemLabel(object);
  FXIcon* mark = markIconOf(object);
  for (FXFoldingItem* row = getFirstItem(); row; row = row->getBelow()) {
    if (objectOf(row) != object) continue;
    setItemText(row, label);
    setItemOpenIcon(row, mark);
    setItemClosedIcon(row, mark);
  }
}

// Moving the one row keeps what is open. When the old or the new parent is
// listed more than once, every one of its rows has changed, so the scene is
// listed again instead.
FXFoldingItem* SceneTree::showMovedChild(osg::Node* root, osg::Node* child, const ChildPlace& from,
                                         const ChildPlace& to) {
  FXFoldingItem* oldParentRow = onlyRowShowing(from.parent.get());
  FXFoldingItem* newParentRow = onlyRowShowing(to.parent.get());
  if (!oldParentRow || !newParentRow) {
    showSceneKeepingOpen(root);
    return rowShowing(child, to.parent.get());
  }
  // The rows below a parent's row stand for its children in order.
  FXFoldingItem* row = oldParentRow->getFirst();
  for (unsigned int i = 0; row && i < from.index; ++i) row = row->getNext();
  if (!row) return NULL;
  FXFoldingItem* before = newParentRow->getFirst();
  for (unsigned int i = 0; before && (before == row || i < to.index); before = before->getNext())
    if (before != row) ++i;
  moveItem(before, newParentRow, row);
  return row;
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

FXFoldingItem* SceneTree::rowAt(const RowPath& path) const {
  FXFoldingItem* row = getFirstItem();
  for (size_t level = 0; row && level < path.size(); ++level) {
    while (row && objectOf(row) != path[level]) row = row->getNext();
    if (!row || level + 1 == path.size()) return row;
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

FXFoldingItem* SceneTree::rowOnPath(const osg::NodePath& path, const osg::Drawable* drawable) const {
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

// The one row showing the object, or NULL when it is shown by none or by
// several.
FXFoldingItem* SceneTree::onlyRowShowing(const osg::Object* object) const {
  FXFoldingItem* found = NULL;
  for (FXFoldingItem* row = getFirstItem(); row; row = row->getBelow()) {
    if (objectOf(row) != object) continue;
    if (found) return NULL;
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
  FXFoldingItem* row = selected && objectOf(selected) == object ? selected : rowShowing(object);
  if (row) selectRow(row);
}

// Clicks, keys and selectRow all come here; the list tells the target of a
// row that was not selected before.
FXbool SceneTree::selectItem(FXFoldingItem* item, FXbool notify) {
  if (notify && item && !item->isSelected()) selected = item;
  return ViewerFoldingList::selectItem(item, notify);
}

namespace {

bool matches(const FXFoldingItem* row, const FXString& text) {
  return row->isEnabled() && rowNameContains(row->getText(), text);
}

}

FXFoldingItem* SceneTree::findRow(FXFoldingItem* after, const FXString& text) const {
  FXFoldingItem* first = getFirstItem();
  if (!first) return NULL;
  FXFoldingItem* row = after ? after->getBelow() : first;
  for (; row; row = row->getBelow())
    if (matches(row, text)) return row;
  for (row = first; row; row = row->getBelow()) {
    if (matches(row, text)) return row;
    if (row == after) break;
  }
  return NULL;
}

void SceneTree::startFind() {
  findAnchor = selected;
}

bool SceneTree::findTyped(const FXString& text) {
  if (selected != lastFound) findAnchor = selected;
  return findFrom(findAnchor, text);
}

bool SceneTree::findNext(const FXString& text) {
  findAnchor = selected;
  return findFrom(findAnchor, text);
}

// The empty text is in every name and selects nothing new.
bool SceneTree::findFrom(FXFoldingItem* anchor, const FXString& text) {
  if (text.empty()) return true;
  FXFoldingItem* found = findRow(anchor, text);
  if (!found) return false;
  lastFound = found;
  if (found != selected) selectRow(found);
  return true;
}

SceneTree::~SceneTree() {
  for (FXIcon* icon : markIcons) delete icon;
}
