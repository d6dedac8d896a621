#include "ViewerWindow.h"

#include <osg/Group>

using namespace FX;

void ViewerWindow::detachFromParents(osg::Node* node) {
  while (node->getNumParents() != 0) node->getParent(0)->removeChild(node);
}

long ViewerWindow::onSceneTreeDNDDrop(FXObject*, FXSelector, void*) {
  return 1;
}

long ViewerWindow::onSceneTreeDNDRequest(FXObject*, FXSelector, void*) {
  return 1;
}
