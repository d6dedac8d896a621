#include "document/DocumentNames.h"
#include "document/SceneFormats.h"
#include "document/ShownText.h"
#include "editing/SceneEditRule.h"
#include "editing/SceneEdits.h"
#include "panels/EditStatus.h"
#include "reading/FormatScan.h"
#include "tree/ContextMenu.h"
#include "tree/DrawnPrimitiveSets.h"
#include "tree/SceneLabels.h"
#include "tree/ScenePlaces.h"
#include "tree/SceneTree.h"
#include "window/MessageBoxText.h"
#include "window/ViewerWindow.h"
#include "window/WarningsButton.h"

#include <algorithm>
#include <fxkeys.h>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osg/PositionAttitudeTransform>

using namespace FX;

namespace {

const char* const IMPORT_DIALOG_TITLE = "Import Scene Data";
const char* const NOT_GROUPED_BELOW_ITSELF =
    "The selected rows cannot go into one new group: one of them holds the place it would take.";

SceneEdit sceneEditOf(FXSelector sel) {
  switch (FXSELID(sel)) {
    case ViewerWindow::ID_DELETE: return SceneEdit::Delete;
    case ViewerWindow::ID_DUPLICATE: return SceneEdit::Duplicate;
    case ViewerWindow::ID_GROUP: return SceneEdit::Group;
    case ViewerWindow::ID_ADD_TRANSFORM: return SceneEdit::AddTransform;
    case ViewerWindow::ID_ADD_MATRIX_TRANSFORM: return SceneEdit::AddTransform;
    default: return SceneEdit::Import;
  }
}

}

// Without a selected row only an import into the top row can apply.
SelectedRow ViewerWindow::selectedRow() const {
  const FXFoldingItem* row = sceneTree->getSelectedItem();
  if (!row) return SelectedRow{rowKindOf(document.getRoot()), true, rowKindOf(document.getRoot())};
  return selectedRow(row);
}

SelectedRow ViewerWindow::selectedRow(const FXFoldingItem* row) const {
  return SelectedRow{rowKindOf(sceneTree->objectOf(row)), row->getParent() == NULL, rowKindOf(document.getRoot())};
}

// A row below another selected row goes with it: it is edited once,
// through the row above.
std::vector<FXFoldingItem*> ViewerWindow::editedRows() const {
  std::vector<FXFoldingItem*> rows;
  for (FXFoldingItem* row : sceneTree->selectedRows()) {
    bool belowSelected = false;
    for (const FXFoldingItem* above = row->getParent(); above && !belowSelected; above = above->getParent())
      belowSelected = above->isSelected();
    if (!belowSelected) rows.push_back(row);
  }
  return rows;
}

// Why the edit does not apply to the rows, named for several by how many
// of them it does not apply to; empty when it applies to all.
FXString ViewerWindow::refusalOf(SceneEdit edit, const std::vector<FXFoldingItem*>& rows) const {
  const char* error = NULL;
  size_t refused = 0;
  for (const FXFoldingItem* row : rows) {
    const EditDecision decision = decideSceneEdit(edit, selectedRow(row));
    if (decision.place != EditPlace::Refused) continue;
    if (!error) error = decision.error;
    ++refused;
  }
  if (error && rows.size() == 1) return error;
  if (error)
    return FXStringFormat("%lu of the %lu selected rows: %s", static_cast<unsigned long>(refused),
                          static_cast<unsigned long>(rows.size()), error);
  const bool grouping = edit == SceneEdit::Group || edit == SceneEdit::AddTransform;
  if (grouping && rows.size() > 1 && !groupable(rows)) return NOT_GROUPED_BELOW_ITSELF;
  return FXString::null;
}

// A row's position among its siblings is its child's among the parent's
// children, which tells apart a child that the parent holds twice.
ChildPlace ViewerWindow::placeOfRow(const FXFoldingItem* row) const {
  unsigned int index = 0;
  for (const FXFoldingItem* before = row->getPrev(); before; before = before->getPrev()) ++index;
  return placeAt(sceneTree->objectOf(row->getParent())->asNode()->asGroup(), index);
}

long ViewerWindow::onUpdSceneEdit(FXObject* sender, FXSelector sel, void*) {
  const SceneEdit edit = sceneEditOf(sel);
  bool applies;
  if (edit == SceneEdit::Import) {
    applies = decideSceneEdit(edit, selectedRow()).place != EditPlace::Refused;
  } else {
    const std::vector<FXFoldingItem*> rows = editedRows();
    applies = !rows.empty() && refusalOf(edit, rows).empty();
  }
  sender->handle(this, FXSEL(SEL_COMMAND, applies ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

// Keys reach here while the command is disabled: what does not apply is
// refused on the status line.
long ViewerWindow::onCmdSceneEdit(FXObject*, FXSelector sel, void*) {
  const SceneEdit edit = sceneEditOf(sel);
  if (edit == SceneEdit::Import) {
    const EditDecision decision = decideSceneEdit(edit, selectedRow());
    if (decision.place == EditPlace::Refused) {
      reportStatus(decision.error);
      return 1;
    }
    importInto(decision.place == EditPlace::TopRow || !sceneTree->getSelectedItem()
                   ? document.getRoot()->asGroup()
                   : sceneTree->objectOf(sceneTree->getSelectedItem())->asNode()->asGroup());
    return 1;
  }
  const std::vector<FXFoldingItem*> rows = editedRows();
  if (rows.empty()) return 1;
  const FXString refusal = refusalOf(edit, rows);
  if (!refusal.empty()) {
    reportStatus(refusal);
    return 1;
  }
  switch (edit) {
    case SceneEdit::Delete: deleteRows(rows); break;
    case SceneEdit::Duplicate: duplicateRows(rows); break;
    case SceneEdit::Group:
    case SceneEdit::AddTransform: groupRows(rows, FXSELID(sel)); break;
    case SceneEdit::Import: break;
  }
  return 1;
}

namespace {

FXString countedStatus(const char* done, size_t count) {
  return FXStringFormat("%s %lu objects", done, static_cast<unsigned long>(count));
}

}

// A primitive set's row stands below its geometry's; the sets may belong
// to the geometry the drawn one takes them from.
void ViewerWindow::deleteRows(const std::vector<FXFoldingItem*>& rows) {
  std::vector<ChildPlace> places;
  std::vector<PrimitiveSetPlace> primitiveSets;
  for (FXFoldingItem* row : rows) {
    osg::Object* object = sceneTree->objectOf(row);
    if (osg::PrimitiveSet* primitiveSet = dynamic_cast<osg::PrimitiveSet*>(object)) {
      osg::Geometry* geometry = drawnPrimitiveSetsOwner(sceneTree->objectOf(row->getParent())->asNode()->asGeometry());
      primitiveSets.push_back(PrimitiveSetPlace{geometry, geometry->getPrimitiveSetIndex(primitiveSet)});
    } else {
      places.push_back(placeOfRow(row));
    }
  }
  osg::ref_ptr<osg::Object> single = sceneTree->objectOf(rows.front());
  const FXString status =
      rows.size() == 1 ? FXString(editStatus(StructureEdit::Deleted, *single).c_str()) : countedStatus("Deleted", rows.size());
  if (rows.size() == 1 && !primitiveSets.empty())
    SceneEdits(document).deletePrimitiveSet(primitiveSets.front().geometry.get(), primitiveSets.front().index);
  else if (rows.size() == 1)
    SceneEdits(document).deleteChild(places.front());
  else
    SceneEdits(document).deleteAll(places, primitiveSets);
  reportStatus(status);
}

void ViewerWindow::duplicateRows(const std::vector<FXFoldingItem*>& rows) {
  osg::ref_ptr<osg::Object> single = sceneTree->objectOf(rows.front());
  if (rows.size() == 1) {
    SceneEdits(document).duplicateChild(placeOfRow(rows.front()));
    reportStatus(editStatus(StructureEdit::Duplicated, *single).c_str());
    return;
  }
  std::vector<ChildPlace> places;
  for (FXFoldingItem* row : rows) places.push_back(placeOfRow(row));
  SceneEdits(document).duplicateAll(places);
  reportStatus(countedStatus("Duplicated", rows.size()));
}

// The top row gets the new group as the scene's root above it; several
// rows go together into one new group at the place of the first.
void ViewerWindow::groupRows(const std::vector<FXFoldingItem*>& rows, FXSelector edit) {
  osg::ref_ptr<osg::Object> single = sceneTree->objectOf(rows.front());
  const bool transform = edit != ID_GROUP;
  osg::ref_ptr<osg::Group> wrapper;
  if (edit == ID_ADD_MATRIX_TRANSFORM)
    wrapper = new osg::MatrixTransform;
  else if (transform)
    wrapper = new osg::PositionAttitudeTransform;
  else
    wrapper = new osg::Group;
  const char* action = edit == ID_ADD_MATRIX_TRANSFORM ? "Add Matrix Transform" : transform ? "Add Transform" : "Group";
  if (rows.size() == 1 && !rows.front()->getParent()) {
    SceneEdits(document).groupRoot(wrapper.get(), action);
  } else if (rows.size() == 1) {
    SceneEdits(document).groupChild(placeOfRow(rows.front()), wrapper.get(), action);
  } else {
    SceneEdits(document).groupAll(distinctPlaces(rows), wrapper.get(), action);
    reportStatus(countedStatus(transform ? "Put under a transform" : "Grouped", rows.size()));
    return;
  }
  reportStatus(editStatus(transform ? StructureEdit::PutUnderTransform : StructureEdit::Grouped, *single).c_str());
}

// Places of the rows in their order, each child once.
std::vector<ChildPlace> ViewerWindow::distinctPlaces(const std::vector<FXFoldingItem*>& rows) const {
  std::vector<ChildPlace> places;
  std::vector<const osg::Object*> children;
  for (FXFoldingItem* row : rows) {
    if (std::find(children.begin(), children.end(), sceneTree->objectOf(row)) != children.end()) continue;
    children.push_back(sceneTree->objectOf(row));
    places.push_back(placeOfRow(row));
  }
  return places;
}

namespace {

bool isAtOrAbove(const osg::Node* node, const osg::Node* below, std::vector<const osg::Node*>& seen) {
  if (node == below) return true;
  if (std::find(seen.begin(), seen.end(), below) != seen.end()) return false;
  seen.push_back(below);
  for (const osg::Group* parent : below->getParents())
    if (isAtOrAbove(node, parent, seen)) return true;
  return false;
}

}

// The new group goes where the first row's node is: a node that holds
// that place, through shared children, cannot go into it.
bool ViewerWindow::groupable(const std::vector<FXFoldingItem*>& rows) const {
  if (!rows.front()->getParent()) return false;
  const osg::Node* holder = sceneTree->objectOf(rows.front()->getParent())->asNode();
  for (size_t i = 1; i < rows.size(); ++i) {
    std::vector<const osg::Node*> seen;
    if (isAtOrAbove(sceneTree->objectOf(rows[i])->asNode(), holder, seen)) return false;
  }
  return true;
}

// A node or drawable below one of several parents in the scene; the top
// row has none.
bool ViewerWindow::selectionIsShared() const {
  const FXFoldingItem* row = sceneTree->getSelectedItem();
  const osg::Node* node = row && row->getParent() ? sceneTree->objectOf(row)->asNode() : NULL;
  return node && parentsInScene(*node, *document.getRoot()) > 1;
}

long ViewerWindow::onUpdMakeSingleUser(FXObject* sender, FXSelector, void*) {
  sender->handle(this, FXSEL(SEL_COMMAND, selectionIsShared() ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

long ViewerWindow::onCmdMakeSingleUser(FXObject*, FXSelector, void*) {
  if (!selectionIsShared()) {
    reportStatus("Only an element with several parents can get a copy of its own");
    return 1;
  }
  FXFoldingItem* row = sceneTree->getSelectedItem();
  osg::ref_ptr<osg::Object> object = sceneTree->objectOf(row);
  SceneEdits(document).makeSingleUser(placeOfRow(row));
  reportStatus(FXStringFormat("Gave %s a copy of its own here", displayName(*object).c_str()));
  return 1;
}

// The file is read as Open reads it, with the same error box; the
// document keeps its own file name.
void ViewerWindow::importInto(osg::Group* parent) {
  osg::ref_ptr<osg::Group> held = parent;
  FXFileDialog dialog(this, IMPORT_DIALOG_TITLE);
  dialog.setSelectMode(SELECTFILE_EXISTING);
  getApp()->beginWaitCursor();
  dialog.setPatternList(SceneFormats::openPatternList(FormatScan::ofThisProgram().extensions()));
  getApp()->endWaitCursor();
  dialog.setDirectory(dialogDirectory());
  if (!dialog.execute(PLACEMENT_OWNER)) return;
  if (importFile(dialog.getFilename(), held.get())) loadScenePath = dialog.getDirectory();
}

bool ViewerWindow::importFile(const FXString& path, osg::Group* parent) {
  if (!FXStat::isReadable(path)) {
    const FXString text = FXStringFormat("The file [%s] is read protected.  ", path.text());
    FXMessageBox::error(this, MBOX_OK, "Load Error", "%s", MessageBoxText::forScreen(this, text).text());
    return false;
  }
  showProgress(FXStringFormat("Importing %s...", shownText(FXPath::name(path)).text()));
  getApp()->beginWaitCursor();
  std::vector<std::string> warnings;
  const bool imported = SceneEdits(document).importScene(path, parent, this, warnings);
  getApp()->endWaitCursor();
  warningsButton->showWarnings(path, warnings);
  if (!imported) {
    reportStatus(FXString::null);
    if (!document.getLoadError().empty()) showLoadError(path);
    return false;
  }
  statusBar->getStatusLine()->setNormalText(
      withWarnings(FXStringFormat("Imported %s", shownText(FXPath::name(path)).text()), warnings));
  document.prepareReader();
  return true;
}

// Only the Delete key, the hiding and reordering keys and, in the tree, the
// clipboard's of its own: every other key goes on as before.
long ViewerWindow::onDeleteKey(FXObject*, FXSelector sel, void* ptr) {
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  if (hidingKey(*event) || reorderKey(*event)) return 1;
  if (FXSELID(sel) == ID_SCENE_TREE && clipboardKey(*event)) return 1;
  if (event->code != KEY_Delete && event->code != KEY_KP_Delete) return 0;
  if (event->state & (CONTROLMASK | SHIFTMASK | ALTMASK)) return 0;
  return handle(this, FXSEL(SEL_COMMAND, ID_DELETE), NULL);
}

// The right button selects the row under it, any row, the greyed rows of
// primitive sets too, since the menu's edits apply to the selection; on
// one of several selected rows it keeps them all.
long ViewerWindow::onSceneTreeRightPress(FXObject*, FXSelector, void* ptr) {
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  FXFoldingItem* row = sceneTree->getItemAt(event->win_x, event->win_y);
  if (row && !row->isSelected()) sceneTree->selectRow(row);
  return 1;
}

long ViewerWindow::onSceneTreeRightRelease(FXObject*, FXSelector, void* ptr) {
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  if (sceneTree->getItemAt(event->win_x, event->win_y) && sceneTree->getSelectedItem())
    popUpEditMenu(event->root_x, event->root_y);
  return 1;
}

// The menu's commands have no accelerators of their own: the Edit menu's
// are the window's, and a second binding of a key would take the first
// with it when the menu goes. Their update messages disable what does not
// apply, as in the Edit menu.
void ViewerWindow::popUpEditMenu(FXint rootX, FXint rootY) {
  FXMenuPane createEntries(this);
  addCreateEntries(&createEntries);
  ContextMenu menu(this);
  const struct {
    const char* label;
    const char* keys;
    FXSelector id;
  } entries[] = {
      {"&Delete", "Del", ID_DELETE},
      {"D&uplicate", "Ctrl-D", ID_DUPLICATE},
      {"&Group", "Ctrl-G", ID_GROUP},
      {"Add &Transform", "", ID_ADD_TRANSFORM},
      {"Add &Matrix Transform", "", ID_ADD_MATRIX_TRANSFORM},
      {"Make &Single User", "", ID_MAKE_SINGLE_USER},
      {"&Import...", "", ID_IMPORT},
  };
  for (const auto& entry : entries) {
    if (entry.id == ID_IMPORT) new FXMenuSeparator(&menu);
    FXMenuCommand* command = new FXMenuCommand(&menu, entry.label, NULL, this, entry.id);
    command->setAccelText(entry.keys);
  }
  new FXMenuCascade(&menu, "&Create", NULL, &createEntries);
  menu.run(rootX, rootY);
}
