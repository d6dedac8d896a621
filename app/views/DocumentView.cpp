#include "views/DocumentView.h"

#include <osg/DisplaySettings>
#include <osg/Group>
#include <osgViewer/Scene>

// As the library's view does it, without the marking: views that show one
// scene share its update, which thus runs once a frame.
void DocumentView::setSceneData(osg::Node* node) {
  if (!node || node == getSceneData()) {
    osgViewer::View::setSceneData(node);
    return;
  }
  if (osgViewer::Scene* shared = osgViewer::Scene::getScene(node)) {
    _scene = shared;
  } else {
    // A scene of this view's own, first holding a group with nothing to mark.
    osgViewer::View::setSceneData(new osg::Group);
    _scene->setSceneData(node);
  }
  node->resizeGLObjectBuffers(osg::DisplaySettings::instance()->getMaxNumberOfGraphicsContexts());
  computeActiveCoordinateSystemNodePath();
  assignSceneDataToCameras();
}
