#include "panels/Inspector.h"
#include "tree/ScenePlaces.h"
#include "problems/ProblemsWindow.h"
#include "tree/SceneTree.h"
#include "views/HiddenNodes.h"
#include "window/ViewerWindow.h"

#include <osg/Geometry>

using namespace FX;

// Every change of the document comes here, whoever made it: the window's
// own edits, undo and redo. What the user changed in a widget is shown
// there already; what the history changed is shown and selected.
long ViewerWindow::onDocumentChanged(FXObject*, FXSelector, void* ptr) {
  const SceneChange& change = *static_cast<const SceneChange*>(ptr);
  if (change.kind != SceneChange::HISTORY) {
    notePlacesOf(change);
    noteInspectedChange(change);
  }
  switch (change.kind) {
    case SceneChange::NEW_SCENE:
      hiddenNodes->showAll();
      showRoot();
      listScene(false);
      showState();
      problemsWindow->recheck();
      break;
    case SceneChange::RENAMED:
      sceneTree->relabel(change.object.get());
      if (change.replayed)
        sceneTree->selectObject(change.object.get());
      else
        showSelection();
      break;
    case SceneChange::VERTICES:
      if (change.replayed)
        showVertices(static_cast<osg::Geometry*>(change.object.get()), change.first, change.count);
      break;
    case SceneChange::MOVED:
      showMovedChild(change);
      break;
    case SceneChange::NEW_ROOT:
      showRoot();
      listScene(true);
      showState();
      break;
    case SceneChange::TRANSFORMED:
    case SceneChange::SWITCHED:
      showEditedProperties(change);
      break;
    case SceneChange::STATE:
      showStateChange(change);
      break;
    case SceneChange::ADDED:
      showAddedChild(change);
      break;
    case SceneChange::REMOVED:
      showRemovedChild(change);
      break;
    case SceneChange::PROPERTY:
      showPropertyChange(change);
      break;
    case SceneChange::VIEWS:
      break;
    case SceneChange::HISTORY:
      // A step of many changes selects and shows once, when it is over.
      if (!sceneTree->selectFollowing() && selectionToShow) showSelection();
      selectionToShow = false;
      if (inspectorBehind) inspector->refresh();
      inspectorBehind = false;
      // Whatever the status line said before, a refusal above all, no
      // longer holds once an edit has gone through or been undone or
      // redone; it shows the selection again, as after a click in the tree.
      showSelectionStatus();
      reportStatus(withPlacesOfEdit(statusBar->getStatusLine()->getNormalText()));
      problemsWindow->recheck();
      return 1;
    case SceneChange::RECOVERY_PROBLEM:
      reportStatus(change.text.c_str());
      return 1;
  }
  showNotesAfter(change);
  canvas->requestFrame();
  return 1;
}

// A change of the structure or of a switch changes which objects have
// several parents, and which children are off, far from where it was made.
void ViewerWindow::showNotesAfter(const SceneChange& change) {
  switch (change.kind) {
    case SceneChange::MOVED:
    case SceneChange::ADDED:
    case SceneChange::REMOVED:
    case SceneChange::SWITCHED:
      sceneTree->refreshNotes();
      break;
    default:
      break;
  }
}

// An edit made in another panel, or undone or redone, of the object that
// the inspector shows or of one it lists (a light, a material, a child of
// a group whose children it counts) shows there once the step is over; a
// selection that fills the inspector anew meanwhile shows it already.
void ViewerWindow::noteInspectedChange(const SceneChange& change) {
  const osg::Object* touched[] = {change.object.get(), change.owner.get(), change.from.parent.get(),
                                  change.to.parent.get()};
  for (const osg::Object* object : touched)
    if (inspector->shows(object)) inspectorBehind = true;
}

// What an edit of one object changes shows wherever the object is: a
// shared one changes every place of the scene that shows it.
void ViewerWindow::notePlacesOf(const SceneChange& change) {
  placesOfEdit = 0;
  const osg::Node* node = change.object.valid() ? change.object->asNode() : NULL;
  if (!node || !document.getRoot()) return;
  switch (change.kind) {
    case SceneChange::RENAMED:
    case SceneChange::VERTICES:
    case SceneChange::TRANSFORMED:
    case SceneChange::SWITCHED:
    case SceneChange::STATE:
      placesOfEdit = placesInScene(*node, *document.getRoot());
      break;
    default:
      break;
  }
}

FXString ViewerWindow::withPlacesOfEdit(const FXString& message) const {
  if (placesOfEdit < 2) return message;
  return message + FXStringFormat("  (shared: the edit changes %llu places)", placesOfEdit);
}

// Another scene ends the filter: its text may match nothing there.
void ViewerWindow::listScene(bool keepOpen) {
  getApp()->beginWaitCursor();
  if (keepOpen) {
    sceneTree->showSceneKeepingOpen(document.getRoot());
  } else {
    sceneTree->showScene(document.getRoot());
    findField->setText(FXString::null);
    showFindResult(true);
  }
  getApp()->endWaitCursor();
}

void ViewerWindow::showMovedChild(const SceneChange& change) {
  getApp()->beginWaitCursor();
  FXFoldingItem* row = sceneTree->showMovedChild(document.getRoot(), change.object->asNode(), change.from, change.to);
  getApp()->endWaitCursor();
  if (row) sceneTree->selectRow(row);
}

// A parent listed more than once gets rows for the new child under each of
// its rows; the one selected is the one on the way to the selected row, as
// a copy goes beside its original and an undone delete comes back where
// it was deleted.
void ViewerWindow::showAddedChild(const SceneChange& change) {
  const osg::Object* parent = change.owner.valid() ? change.owner.get() : change.to.parent.get();
  const unsigned int index = change.owner.valid() ? change.first : change.to.index;
  const std::vector<FXFoldingItem*> rows = sceneTree->showAddedChild(parent, change.object.get(), index);
  if (rows.empty()) return;
  for (FXFoldingItem* above = sceneTree->selectionAnchor(); above; above = above->getParent())
    for (FXFoldingItem* row : rows)
      if (row->getParent() == above) {
        sceneTree->selectWhenStepEnds(row);
        return;
      }
  sceneTree->selectWhenStepEnds(rows.front());
}

// The next sensible row takes the place of a selected row that went. A
// selection that stays is shown anew: its bounds, or the children that its
// panel lists, may have changed. Both wait for the end of the step.
void ViewerWindow::showRemovedChild(const SceneChange& change) {
  const osg::Object* parent = change.owner.valid() ? change.owner.get() : change.from.parent.get();
  const unsigned int index = change.owner.valid() ? change.first : change.from.index;
  FXFoldingItem* next = sceneTree->showRemovedChild(parent, index);
  FXFoldingItem* selected = sceneTree->selectionAnchor();
  if (!next && selected && sceneTree->objectOf(selected) == parent) next = selected;
  if (next)
    sceneTree->selectWhenStepEnds(next);
  else
    selectionToShow = true;
}

// Whatever the property was, every panel of the object that shows it is
// filled anew, as a selection fills them: a name, a light's colour in the
// render state. An undo or redo selects that object, as other edits do.
void ViewerWindow::showPropertyChange(const SceneChange& change) {
  sceneTree->relabel(change.object.get());
  sceneTree->relabel(change.owner.get());
  sceneTree->selectObject(change.owner.get());
}
