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

#include <fxkeys.h>
#include <osg/Geometry>
#include <osg/PositionAttitudeTransform>

using namespace FX;

namespace {

const char* const IMPORT_DIALOG_TITLE = "Import Scene Data";

SceneEdit sceneEditOf(FXSelector sel) {
  switch (FXSELID(sel)) {
    case ViewerWindow::ID_DELETE: return SceneEdit::Delete;
    case ViewerWindow::ID_DUPLICATE: return SceneEdit::Duplicate;
    case ViewerWindow::ID_GROUP: return SceneEdit::Group;
    case ViewerWindow::ID_ADD_TRANSFORM: return SceneEdit::AddTransform;
    default: return SceneEdit::Import;
  }
}

}

// Without a selected row only an import into the top row can apply.
SelectedRow ViewerWindow::selectedRow() const {
  const RowKind topKind = rowKindOf(document.getRoot());
  const FXFoldingItem* row = sceneTree->getSelectedItem();
  if (!row) return SelectedRow{topKind, true, topKind};
  return SelectedRow{rowKindOf(sceneTree->objectOf(row)), row->getParent() == NULL, topKind};
}

// A row's position among its siblings is its child's among the parent's
// children, which tells apart a child that the parent holds twice.
ChildPlace ViewerWindow::placeOfRow(const FXFoldingItem* row) const {
  unsigned int index = 0;
  for (const FXFoldingItem* before = row->getPrev(); before; before = before->getPrev()) ++index;
  return placeAt(sceneTree->objectOf(row->getParent())->asNode()->asGroup(), index);
}

long ViewerWindow::onUpdSceneEdit(FXObject* sender, FXSelector sel, void*) {
  const bool applies = (sceneTree->getSelectedItem() || sceneEditOf(sel) == SceneEdit::Import) &&
                       decideSceneEdit(sceneEditOf(sel), selectedRow()).place != EditPlace::Refused;
  sender->handle(this, FXSEL(SEL_COMMAND, applies ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

// Keys reach here while the command is disabled: what does not apply is
// refused on the status line.
long ViewerWindow::onCmdSceneEdit(FXObject*, FXSelector sel, void*) {
  const SceneEdit edit = sceneEditOf(sel);
  if (!sceneTree->getSelectedItem() && edit != SceneEdit::Import) return 1;
  const EditDecision decision = decideSceneEdit(edit, selectedRow());
  if (decision.place == EditPlace::Refused) {
    reportStatus(decision.error);
    return 1;
  }
  switch (edit) {
    case SceneEdit::Delete: deleteSelection(); break;
    case SceneEdit::Duplicate: duplicateSelection(); break;
    case SceneEdit::Group: groupSelection(false); break;
    case SceneEdit::AddTransform: groupSelection(true); break;
    case SceneEdit::Import:
      importInto(decision.place == EditPlace::TopRow || !sceneTree->getSelectedItem()
                     ? document.getRoot()->asGroup()
                     : sceneTree->objectOf(sceneTree->getSelectedItem())->asNode()->asGroup());
      break;
  }
  return 1;
}

// A primitive set's row stands below its geometry's; the sets may belong
// to the geometry the drawn one takes them from.
void ViewerWindow::deleteSelection() {
  FXFoldingItem* row = sceneTree->getSelectedItem();
  osg::ref_ptr<osg::Object> object = sceneTree->objectOf(row);
  const std::string status = editStatus(StructureEdit::Deleted, *object);
  if (osg::PrimitiveSet* primitiveSet = dynamic_cast<osg::PrimitiveSet*>(object.get())) {
    osg::Geometry* geometry = drawnPrimitiveSetsOwner(sceneTree->objectOf(row->getParent())->asNode()->asGeometry());
    SceneEdits(document).deletePrimitiveSet(geometry, geometry->getPrimitiveSetIndex(primitiveSet));
  } else {
    SceneEdits(document).deleteChild(placeOfRow(row));
  }
  reportStatus(status.c_str());
}

void ViewerWindow::duplicateSelection() {
  osg::ref_ptr<osg::Object> object = sceneTree->objectOf(sceneTree->getSelectedItem());
  SceneEdits(document).duplicateChild(placeOfRow(sceneTree->getSelectedItem()));
  reportStatus(editStatus(StructureEdit::Duplicated, *object).c_str());
}

// The top row gets the new group as the scene's root above it.
void ViewerWindow::groupSelection(bool transform) {
  FXFoldingItem* row = sceneTree->getSelectedItem();
  osg::ref_ptr<osg::Object> object = sceneTree->objectOf(row);
  osg::ref_ptr<osg::Group> wrapper = transform ? new osg::PositionAttitudeTransform : new osg::Group;
  const char* action = transform ? "Add Transform" : "Group";
  if (row->getParent())
    SceneEdits(document).groupChild(placeOfRow(row), wrapper.get(), action);
  else
    SceneEdits(document).groupRoot(wrapper.get(), action);
  reportStatus(editStatus(transform ? StructureEdit::PutUnderTransform : StructureEdit::Grouped, *object).c_str());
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

// Only the Delete key of its own: every other key goes on as before.
long ViewerWindow::onDeleteKey(FXObject*, FXSelector, void* ptr) {
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  if (event->code != KEY_Delete && event->code != KEY_KP_Delete) return 0;
  if (event->state & (CONTROLMASK | SHIFTMASK | ALTMASK)) return 0;
  return handle(this, FXSEL(SEL_COMMAND, ID_DELETE), NULL);
}

// The right button selects the row under it, any row, the greyed rows of
// primitive sets too, since the menu's edits apply to the selection.
long ViewerWindow::onSceneTreeRightPress(FXObject*, FXSelector, void* ptr) {
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  FXFoldingItem* row = sceneTree->getItemAt(event->win_x, event->win_y);
  if (row && row != sceneTree->getSelectedItem()) sceneTree->selectRow(row);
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
      {"Make &Single User", "", ID_MAKE_SINGLE_USER},
      {"&Import...", "", ID_IMPORT},
  };
  for (const auto& entry : entries) {
    if (entry.id == ID_IMPORT) new FXMenuSeparator(&menu);
    FXMenuCommand* command = new FXMenuCommand(&menu, entry.label, NULL, this, entry.id);
    command->setAccelText(entry.keys);
  }
  menu.run(rootX, rootY);
}
