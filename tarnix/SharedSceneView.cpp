#include "SharedSceneView.h"

#include <osg/CoordinateSystemNode>
#include <osg/DisplaySettings>
#include <osg/NodeVisitor>
#include <osg/Stats>
#include <osgUtil/GLObjectsVisitor>
#include <osgUtil/SceneView>
#include <osgViewer/Renderer>
#include <unordered_set>

namespace tarnix {

namespace {

// A group's own part of the per-context buffers is its state set and
// callbacks; its children are each sized once, by this walk, instead of
// once per path as the group's own sizing does.
class BufferSizer : public osg::NodeVisitor {
  std::unordered_set<const osg::Node*> seen;
  unsigned int contexts;
public:
  explicit BufferSizer(unsigned int contexts) : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN), contexts(contexts) {}
  void apply(osg::Node& node) override {
    if (!seen.insert(&node).second) return;
    if (node.asGroup())
      node.osg::Node::resizeGLObjectBuffers(contexts);
    else
      node.resizeGLObjectBuffers(contexts);
    traverse(node);
  }
};

// The first coordinate system node on an active path, with the path to it.
class CoordinateSystemFinder : public osg::NodeVisitor {
  std::unordered_set<const osg::Node*> seen;
public:
  osg::NodePath found;
  CoordinateSystemFinder() : osg::NodeVisitor(TRAVERSE_ACTIVE_CHILDREN) {}
  void apply(osg::Node& node) override {
    if (found.empty() && seen.insert(&node).second) traverse(node);
  }
  void apply(osg::CoordinateSystemNode&) override {
    if (found.empty()) found = getNodePath();
  }
};

// Compiles the objects of a scene before they are first drawn, each node
// once.
class ObjectCompiler : public osgUtil::GLObjectsVisitor {
  std::unordered_set<const osg::Node*> seen;
public:
  void apply(osg::Node& node) override {
    if (seen.insert(&node).second) GLObjectsVisitor::apply(node);
  }
};

// The library's renderer, which compiles a new scene as the library's
// does, but with a walk of each node instead of each path.
class SharedSceneRenderer : public osgViewer::Renderer {
public:
  explicit SharedSceneRenderer(osg::Camera* camera) : osgViewer::Renderer(camera) {}

  void compile() override {
    _compileOnNextDraw = false;
    osgUtil::SceneView* sceneView = _sceneView[0].get();
    if (!sceneView || _done || !sceneView->getSceneData()) return;
    ObjectCompiler compiler;
    compiler.setState(sceneView->getState());
    sceneView->getSceneData()->accept(compiler);
  }
protected:
  ~SharedSceneRenderer() override {}
};

}

// As the library's view makes its renderers, with statistics for each camera.
osg::GraphicsOperation* SharedSceneView::createRenderer(osg::Camera* camera) {
  camera->setStats(new osg::Stats("Camera"));
  return new SharedSceneRenderer(camera);
}

void SharedSceneView::setSceneData(osg::Node* node) {
  if (node == getSceneData()) return;
  holdScene(node);
  if (node) prepareScene(*node);
  assignSceneDataToCameras();
}

// Views that show the same node share the holder of it, so that it is
// updated once a frame, however many views show it. A holder that other
// views share still shows their node: this view takes a new one, which
// only the library's views can make.
void SharedSceneView::holdScene(osg::Node* node) {
  if (osgViewer::Scene* shown = osgViewer::Scene::getScene(node)) {
    _scene = shown;
    return;
  }
  if (_scene->referenceCount() != 1) {
    osg::ref_ptr<osgViewer::View> maker = new osgViewer::View;
    _scene = maker->getScene();
  }
  _scene->setSceneData(node);
}

// The view renders on one thread here, so the library's making of every
// reference count thread safe is left out, and so is its marking of each
// object as static or dynamic, which is for a draw that overlaps the next
// frame's update: the marks would change the scene, and a scene saved
// after it was shown must say what its file said.
void SharedSceneView::prepareScene(osg::Node& node) {
  BufferSizer sizer(osg::DisplaySettings::instance()->getMaxNumberOfGraphicsContexts());
  node.accept(sizer);
  CoordinateSystemFinder finder;
  node.accept(finder);
  setCoordinateSystemNodePath(finder.found);
}

}
