#include "panels/StatePanel.h"
#include "tree/SceneTree.h"
#include "window/ViewerWindow.h"

using namespace FX;

// A primitive set's row shows the state of its geometry, the object that
// is drawn; the path is the one by which the row reaches it.
void ViewerWindow::showState() {
  FXFoldingItem* selectedItem = sceneTree->getSelectedItem();
  FXFoldingItem* shown = selectedItem ? sceneTree->spatialRowOf(selectedItem) : NULL;
  osg::Node* node = shown ? dynamic_cast<osg::Node*>(sceneTree->objectOf(shown)) : NULL;
  statePanel->showObject(node, node ? sceneTree->ancestorNodesOf(shown) : osg::NodePath());
}

// An edit made in the panel is shown there again, rows kept open; an undo
// or redo selects the object whose state it changed, as other edits do.
// A state that came or went changes the mark on the object's rows.
void ViewerWindow::showStateChange(const SceneChange& change) {
  sceneTree->relabel(change.object.get());
  if (change.replayed)
    sceneTree->selectObject(change.object.get());
  else
    statePanel->refresh();
}
