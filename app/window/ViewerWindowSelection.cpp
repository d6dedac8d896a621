#include "selection/FramingDistance.h"
#include "selection/ScenePicker.h"
#include "selection/SelectionBounds.h"
#include "selection/SelectionDetails.h"
#include "selection/SelectionHighlight.h"
#include "tree/SceneLabels.h"
#include "tree/SceneTree.h"
#include "views/HiddenNodes.h"
#include "views/TransformHandles.h"
#include "window/ViewerWindow.h"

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
// or on a drawable that the tree does not list there, changes nothing. A
// click that adds keeps the rows selected before. What the user hid is not
// there to be picked.
void ViewerWindow::pickAt(FXint x, FXint y, bool adding) {
  const double glX = x;
  const double glY = canvas->getHeight() - y;
  osgViewer::View* view = viewAt(*canvas, glX, glY);
  if (!view || !document.getRoot()) return;
  PickedDrawable picked;
  const HiddenNodes::Masked hidden(*hiddenNodes);
  if (!pickDrawable(*view->getCamera(), *document.getRoot(), glX, glY, picked,
                    canvas->getDrawBudget()->getSearchLimit()))
    return;
  FXFoldingItem* row = sceneTree->rowOnPath(picked.path, picked.drawable.get());
  if (!row) return;
  if (adding)
    sceneTree->addToSelection(row);
  else
    sceneTree->selectRow(row);
}

// The highlight, the status line and the picture follow the selected
// rows; the handles stand on the row last chosen, and their drags move the
// other selected transforms too.
void ViewerWindow::showSelection() {
  std::vector<SelectionHighlight::Target> targets;
  std::vector<TransformHandles::Companion> companions;
  FXFoldingItem* last = sceneTree->getSelectedItem();
  for (FXFoldingItem* row : sceneTree->selectedRows()) {
    FXFoldingItem* shown = sceneTree->spatialRowOf(row);
    targets.push_back(SelectionHighlight::Target(sceneTree->objectOf(shown), sceneTree->ancestorNodesOf(shown)));
    if (row != last) companions.push_back(TransformHandles::Companion{targets.back().first, targets.back().second});
  }
  if (!last) {
    handles->show(NULL, osg::NodePath());
  } else {
    FXFoldingItem* shown = sceneTree->spatialRowOf(last);
    handles->show(sceneTree->objectOf(shown), sceneTree->ancestorNodesOf(shown));
  }
  handles->moveAlso(companions);
  highlight->showAll(targets);
  showSelectionStatus();
  canvas->requestFrame();
}

void ViewerWindow::showSelectionStatus() {
  statusBar->getStatusLine()->setNormalText(sceneTree->getSelectedItem() ? selectionStatus() : FXString::null);
}

// Several selected rows are counted before the details of the last chosen.
FXString ViewerWindow::selectionStatus() const {
  std::vector<std::string> names;
  for (const osg::Object* object : sceneTree->pathOf(sceneTree->getSelectedItem())) names.push_back(displayName(*object));
  const FXString details = selectionDetails(names, *sceneTree->objectOf(sceneTree->getSelectedItem())).c_str();
  const size_t count = sceneTree->selectedRows().size();
  return count > 1 ? FXStringFormat("%lu selected; last %s", static_cast<unsigned long>(count), details.text()) : details;
}

long ViewerWindow::onSceneTreeDeselected(FXObject*, FXSelector, void*) {
  showSelection();
  return 1;
}

long ViewerWindow::onCmdFrameSelected(FXObject*, FXSelector, void*) {
  frameSelected();
  return 1;
}

void ViewerWindow::frameSelected() {
  osgViewer::View* view = canvas->getFocusedView();
  osgGA::CameraManipulator* manipulator = view ? view->getCameraManipulator() : NULL;
  if (!manipulator || !sceneTree->getSelectedItem()) return;
  FXFoldingItem* shown = sceneTree->spatialRowOf(sceneTree->getSelectedItem());
  osg::ref_ptr<osg::Object> object = sceneTree->objectOf(shown);
  const osg::BoundingSphere sphere = worldSphereOf(*object, sceneTree->ancestorNodesOf(shown));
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
  canvas->requestFrame();
}
