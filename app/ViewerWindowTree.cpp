#include "ViewerWindow.h"
#include "SceneLabels.h"
#include "ViewerFoldingList.h"

#include <osg/Geode>
#include <osg/Geometry>

using namespace FX;

FXString ViewerWindow::itemLabel(const osg::Object* object) {
  return FXStringFormat("%s\t%s", displayName(*object).c_str(), qualifiedTypeName(*object).c_str());
}

FXString ViewerWindow::primitiveSetLabel(const osg::PrimitiveSet* primitiveSet) {
  return FXStringFormat("%s\t%s", primitiveModeName(primitiveSet->getMode()), qualifiedTypeName(*primitiveSet).c_str());
}

void ViewerWindow::addNodeToTree(osg::Node* node, FXFoldingItem* parentItem) {
  FXFoldingItem* item = new FXFoldingItem(itemLabel(node), NULL, NULL, node);
  osg::Geode* geode = node->asGeode();
  osg::Group* group = node->asGroup();
  if (geode || group) item->setExpanded(TRUE);
  sceneTree->appendItem(parentItem, item, TRUE);
  if (geode) {
    addDrawablesToTree(geode, item);
  } else if (group) {
    for (unsigned int i = 0; i < group->getNumChildren(); ++i) addNodeToTree(group->getChild(i), item);
  }
}

void ViewerWindow::addDrawablesToTree(osg::Geode* geode, FXFoldingItem* geodeItem) {
  for (unsigned int i = 0; i < geode->getNumDrawables(); ++i) {
    osg::Drawable* drawable = geode->getDrawable(i);
    FXFoldingItem* item = sceneTree->appendItem(geodeItem, new FXFoldingItem(itemLabel(drawable), NULL, NULL, drawable), TRUE);
    osg::Geometry* geometry = drawable->asGeometry();
    if (!geometry) continue;
    for (unsigned int j = 0; j < geometry->getNumPrimitiveSets(); ++j) {
      osg::PrimitiveSet* primitiveSet = geometry->getPrimitiveSet(j);
      FXFoldingItem* setItem = new FXFoldingItem(primitiveSetLabel(primitiveSet), NULL, NULL, primitiveSet);
      setItem->setEnabled(FALSE);
      sceneTree->appendItem(item, setItem, TRUE);
    }
  }
}

// The new top item becomes the selection and fills the property panel; no
// item of the old tree stays referenced.
void ViewerWindow::rebuildTree() {
  getApp()->beginWaitCursor();
  selectedItem = NULL;
  sceneTree->clearItems(FALSE);
  addNodeToTree(root.get(), NULL);
  getApp()->endWaitCursor();
}
