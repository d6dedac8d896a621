#include "ViewerWindow.h"
#include "ViewerFoldingList.h"

#include <osgDB/ReadFile>
#include <osgDB/Registry>
#include <osgUtil/Optimizer>

using namespace FX;

bool ViewerWindow::loadScene(const char* path) {
  osg::ref_ptr<osg::Node> node = osgDB::readNodeFile(std::string(path), osgDB::Registry::instance()->getOptions());
  if (!node.valid()) return false;
  osgUtil::Optimizer optimizer;
  optimizer.optimize(node.get());
  setRootNode(node.get());
  sceneTree->clearItems(FALSE);
  addNodeToTree(root.get(), NULL);
  filename = path;
  modified = false;
  return true;
}

long ViewerWindow::onUpdSave(FXObject* sender, FXSelector, void*) {
  sender->handle(this, FXSEL(SEL_COMMAND, modified ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

// Until the document commands are complete, closing simply leaves the loop.
long ViewerWindow::onCmdQuit(FXObject*, FXSelector, void*) {
  getApp()->exit(0);
  return 1;
}

long ViewerWindow::onUpdTitle(FXObject*, FXSelector, void*) {
  return 1;
}

long ViewerWindow::onCmdOpen(FXObject*, FXSelector, void*) {
  return 1;
}

long ViewerWindow::onCmdSave(FXObject*, FXSelector, void*) {
  return 1;
}

long ViewerWindow::onCmdSaveAs(FXObject*, FXSelector, void*) {
  return 1;
}

bool ViewerWindow::openScene() {
  return false;
}

bool ViewerWindow::saveScene(const char*) {
  return false;
}

bool ViewerWindow::saveSceneAs() {
  return false;
}

bool ViewerWindow::checkUnsavedChanges() {
  return true;
}
