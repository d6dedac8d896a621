#include "ViewerWindow.h"
#include "FramingDistance.h"
#include "SceneLabels.h"
#include "ScenePicker.h"
#include "SceneTreeItems.h"
#include "SelectionBounds.h"
#include "SelectionDetails.h"
#include "SelectionHighlight.h"
#include "ViewerFoldingList.h"

#include <cstdlib>
#include <osgGA/OrbitManipulator>
#include <osgViewer/View>

using namespace FX;

// A release within the toolkit's drag distance of its press, the pointer
// never having gone farther, is a click; anything else turned the view.
bool ViewerWindow::isClick(const FXEvent& release) const {
  const FXint threshold = getApp()->getDragDelta();
  return !release.moved && std::abs(release.win_x - pickPressX) <= threshold &&
         std::abs(release.win_y - pickPressY) <= threshold;
}

// The click is seen through the view under it; a click on the background,
// or on a drawable that the tree does not list there, changes nothing.
void ViewerWindow::pickAt(FXint x, FXint y) {
  const double glX = x;
  const double glY = viewer->getHeight() - y;
  osgViewer::View* view = viewAt(*viewer, glX, glY);
  if (!view || !root.valid()) return;
  PickedDrawable picked;
  if (!pickDrawable(*view->getCamera(), *root, glX, glY, picked)) return;
  FXFoldingItem* item = itemOnPath(sceneTree, picked.path, picked.drawable.get());
  if (item) selectTreeItem(item);
}

// The one way other than a click in the tree by which the selection moves:
// the row is opened up, scrolled to and selected, and the tree tells the
// window as it does for a click, so the panel is filled again even when the
// row was selected already. The row is selected before it becomes the
// current one: in browse mode that would select it without a word.
void ViewerWindow::selectTreeItem(FXFoldingItem* item) {
  for (FXFoldingItem* above = item->getParent(); above; above = above->getParent())
    if (!above->isExpanded()) sceneTree->expandTree(above, FALSE);
  sceneTree->killSelection(FALSE);
  sceneTree->selectItem(item, TRUE);
  sceneTree->setCurrentItem(item, FALSE);
  sceneTree->makeItemVisible(item);
}

// The highlight, the status line and the picture follow the selected row.
void ViewerWindow::showSelection() {
  if (!selectedItem) {
    highlight->hide();
    statusBar->getStatusLine()->setNormalText("");
  } else {
    FXFoldingItem* shown = selectedItem;
    osg::Object* object = objectOfItem(sceneTree, shown);
    if (shown->getParent() && !dynamic_cast<osg::Node*>(object)) shown = shown->getParent();
    highlight->show(objectOfItem(sceneTree, shown), ancestorNodesOf(sceneTree, shown));
    statusBar->getStatusLine()->setNormalText(selectionStatus());
  }
  viewer->requestFrame();
}

FXString ViewerWindow::selectionStatus() const {
  std::vector<std::string> names;
  for (const FXFoldingItem* item = selectedItem; item; item = item->getParent())
    names.insert(names.begin(), displayName(*objectOfItem(sceneTree, item)));
  return selectionDetails(names, *objectOfItem(sceneTree, selectedItem)).c_str();
}

long ViewerWindow::onCmdFrameSelected(FXObject*, FXSelector, void*) {
  frameSelected();
  return 1;
}

void ViewerWindow::frameSelected() {
  osgViewer::View* view = viewer->getFocusedView();
  osgGA::CameraManipulator* manipulator = view ? view->getCameraManipulator() : NULL;
  if (!manipulator || !selectedItem) return;
  FXFoldingItem* shown = selectedItem;
  osg::ref_ptr<osg::Object> object = objectOfItem(sceneTree, shown);
  if (shown->getParent() && !dynamic_cast<osg::Node*>(object.get())) {
    shown = shown->getParent();
    object = objectOfItem(sceneTree, shown);
  }
  const osg::BoundingSphere sphere = worldSphereOf(*object, ancestorNodesOf(sceneTree, shown));
  if (!sphere.valid()) return;
  double fovy, aspect, zNear, zFar;
  if (!view->getCamera()->getProjectionMatrixAsPerspective(fovy, aspect, zNear, zFar)) return;
  const double distance = framingDistance(sphere.radius(), fovy, aspect);
  // The camera keeps its attitude and moves along its line of sight.
  const osg::Quat attitude = manipulator->getMatrix().getRotate();
  const osg::Vec3d eye = osg::Vec3d(sphere.center()) - attitude * osg::Vec3d(0.0, 0.0, -1.0) * distance;
  osgGA::OrbitManipulator* orbit = dynamic_cast<osgGA::OrbitManipulator*>(manipulator);
  if (orbit) orbit->setDistance(distance);
  manipulator->setByMatrix(osg::Matrixd::rotate(attitude) * osg::Matrixd::translate(eye));
  viewer->requestFrame();
}
