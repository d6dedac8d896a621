#include "panels/Inspector.h"
#include "panels/PropertyPanels.h"
#include "tree/SceneTree.h"
#include "window/ViewerWindow.h"

#include <osg/Geometry>

using namespace FX;

// The selected row's object fills the property panels, the state panel,
// the highlight and the status line.
long ViewerWindow::onSceneTreeSelected(FXObject*, FXSelector, void* ptr) {
  osg::ref_ptr<osg::Object> object = sceneTree->objectOf(static_cast<FXFoldingItem*>(ptr));
  propertyPanels->showObject(object.get());
  showState();
  inspector->showObject(object.get());
  inspectorBehind = false;
  showSelection();
  return 1;
}

// What the panels say about an edit made or refused in them.
// A panel tells of its edit after the document has: the edit's places are
// said once, with the first word of it.
long ViewerWindow::onPanelsStatus(FXObject*, FXSelector, void* ptr) {
  reportStatus(withPlacesOfEdit(*static_cast<const FXString*>(ptr)));
  placesOfEdit = 0;
  return 1;
}

// A geometry already shown gets only the rows that changed, however many
// vertices it has; any other is selected, which shows it.
void ViewerWindow::showVertices(osg::Geometry* geometry, FXint firstRow, FXint count) {
  FXFoldingItem* selectedItem = sceneTree->getSelectedItem();
  if (!selectedItem || !propertyPanels->showVertices(geometry, firstRow, count)) {
    sceneTree->selectObject(geometry);
    return;
  }
  sceneTree->makeItemVisible(selectedItem);
}

// An undo or redo selects the edited object's row, which fills its panel
// anew. An edit in a panel shows there already, but the fields show every
// value as the number format writes it, the axis as it was typed, and the
// highlight follows.
void ViewerWindow::showEditedProperties(const SceneChange& change) {
  if (change.replayed) {
    sceneTree->selectObject(change.object.get());
    return;
  }
  propertyPanels->showEditedParts();
  showSelection();
}
