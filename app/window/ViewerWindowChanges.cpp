#include "tree/SceneTree.h"
#include "window/ViewerWindow.h"

#include <osg/Geometry>

using namespace FX;

// Every change of the document comes here, whoever made it: the window's
// own edits, undo and redo. What the user changed in a widget is shown
// there already; what the history changed is shown and selected.
long ViewerWindow::onDocumentChanged(FXObject*, FXSelector, void* ptr) {
  const SceneChange& change = *static_cast<const SceneChange*>(ptr);
  switch (change.kind) {
    case SceneChange::NEW_SCENE:
      showRoot();
      listScene(false);
      showState();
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
    case SceneChange::VIEWS:
      break;
    case SceneChange::HISTORY:
      // Whatever the status line said before, a refusal above all, no
      // longer holds once an edit has gone through or been undone or
      // redone; it shows the selection again, as after a click in the tree.
      showSelectionStatus();
      return 1;
    case SceneChange::RECOVERY_PROBLEM:
      reportStatus(change.text.c_str());
      return 1;
  }
  viewer->requestFrame();
  return 1;
}

void ViewerWindow::listScene(bool keepOpen) {
  getApp()->beginWaitCursor();
  if (keepOpen)
    sceneTree->showSceneKeepingOpen(document.getRoot());
  else
    sceneTree->showScene(document.getRoot());
  getApp()->endWaitCursor();
}

void ViewerWindow::showMovedChild(const SceneChange& change) {
  getApp()->beginWaitCursor();
  FXFoldingItem* row = sceneTree->showMovedChild(document.getRoot(), change.object->asNode(), change.from, change.to);
  getApp()->endWaitCursor();
  if (row) sceneTree->selectRow(row);
}
