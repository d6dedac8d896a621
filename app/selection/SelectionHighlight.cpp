#include "selection/SelectionHighlight.h"
#include "selection/HighlightColor.h"
#include "selection/SelectionBounds.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/LineWidth>
#include <osgUtil/CullVisitor>
#include <osgViewer/View>

namespace {

// Pairs of corner numbers (osg::BoundingBox::corner) joined by an edge.
const unsigned int EDGES[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                   {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
const unsigned int EDGE_VERTICES = 24;
const float LINE_WIDTH = 2.0f;
// Drawn after the scene's own bins, so nothing in the scene covers it.
const int OVER_SCENE_BIN = 1000;

// Brings the shared box up to date and colours it for the camera that
// draws it, each time a view culls it.
class ViewHighlight : public osg::NodeCallback {
private:
  osg::ref_ptr<SelectionHighlight> highlight;
  osg::ref_ptr<osg::Geometry>      box;       // this view's drawable of the shared edges
  osg::ref_ptr<osg::Vec4Array>     color;     // one colour for the whole box
public:
  ViewHighlight(SelectionHighlight* shared, osg::Geometry* drawable, osg::Vec4Array* colors)
      : highlight(shared), box(drawable), color(colors) {}

  virtual void operator()(osg::Node* node, osg::NodeVisitor* nv) {
    highlight->update();
    // The bound decides the near and far planes; it has to follow the box.
    box->dirtyBound();
    osgUtil::CullVisitor* cull = nv->asCullVisitor();
    if (cull && cull->getCurrentCamera()) {
      const osg::Vec4 wanted = highlightColorFor(cull->getCurrentCamera()->getClearColor());
      if ((*color)[0] != wanted) {
        (*color)[0] = wanted;
        color->dirty();
      }
    }
    traverse(node, nv);
  }
};

}

SelectionHighlight::SelectionHighlight()
    : corners(new osg::Vec3Array(EDGE_VERTICES)), edges(new osg::DrawArrays(GL_LINES, 0, 0)),
      look(new osg::StateSet) {
  const osg::StateAttribute::GLModeValue off = osg::StateAttribute::OFF | osg::StateAttribute::PROTECTED;
  look->setMode(GL_LIGHTING, off);
  look->setMode(GL_DEPTH_TEST, off);
  look->setTextureMode(0, GL_TEXTURE_2D, off);
  look->setAttributeAndModes(new osg::LineWidth(LINE_WIDTH), osg::StateAttribute::ON | osg::StateAttribute::PROTECTED);
  look->setRenderBinDetails(OVER_SCENE_BIN, "RenderBin");
}

SelectionHighlight::~SelectionHighlight() {}

void SelectionHighlight::show(osg::Object* object, const osg::NodePath& ancestors) {
  showAll(std::vector<Target>(1, Target(object, ancestors)));
}

// The top node itself is not shown.
void SelectionHighlight::showAll(const std::vector<Target>& targets) {
  boxed.clear();
  for (const Target& target : targets) {
    if (!target.first || target.second.empty()) continue;
    boxed.push_back(Boxed());
    boxed.back().target = target.first;
    boxed.back().path.assign(target.second.begin(), target.second.end());
  }
  update();
}

void SelectionHighlight::hide() {
  showAll(std::vector<Target>());
}

void SelectionHighlight::attachTo(osgViewer::View& view) {
  osg::Camera* camera = view.getCamera();
  for (unsigned int i = 0; i < camera->getNumChildren(); ++i)
    if (dynamic_cast<ViewHighlight*>(camera->getChild(i)->getCullCallback())) return;
  osg::ref_ptr<osg::Geometry> box = new osg::Geometry;
  box->setUseDisplayList(false);
  box->setUseVertexBufferObjects(true);
  box->setVertexArray(corners.get());
  osg::ref_ptr<osg::Vec4Array> color = new osg::Vec4Array(1);
  (*color)[0] = highlightColorFor(camera->getClearColor());
  box->setColorArray(color.get(), osg::Array::BIND_OVERALL);
  box->addPrimitiveSet(edges.get());
  box->setStateSet(look.get());
  box->setCullingActive(false);
  osg::ref_ptr<osg::Geode> holder = new osg::Geode;
  holder->addDrawable(box.get());
  holder->setCullingActive(false);
  holder->setCullCallback(new ViewHighlight(this, box.get(), color.get()));
  camera->addChild(holder.get());
}

// The boxes of objects without bounds, or no longer in the scene, are
// left out.
void SelectionHighlight::update() {
  unsigned int drawn = 0;
  bool changed = false;
  for (Boxed& shown : boxed) {
    osg::ref_ptr<osg::Object> object;
    osg::NodePath ancestors;
    if (!shown.target.lock(object) || !currentPath(shown, ancestors)) continue;
    const osg::BoundingBox bounds = boundsOfTarget(shown, *object);
    if (!bounds.valid()) continue;
    changed = setBox(drawn++, bounds, ancestors) || changed;
  }
  const GLsizei count = static_cast<GLsizei>(drawn * EDGE_VERTICES);
  if (edges->getCount() != count) {
    edges->setCount(count);
    edges->dirty();
    changed = true;
  }
  if (changed) corners->dirty();
}

// The path as given while each node on it is still a parent of the next
// and of the object; otherwise the object's first path from the same top
// node, which also becomes the path from now on.
bool SelectionHighlight::currentPath(Boxed& shown, osg::NodePath& nodes) {
  osg::ref_ptr<osg::Node> node;
  for (const osg::observer_ptr<osg::Node>& step : shown.path) {
    if (!step.lock(node)) return false;
    nodes.push_back(node.get());
  }
  if (nodes.empty()) return false;
  osg::Node* object = dynamic_cast<osg::Node*>(shown.target.get());
  if (!object) return true;
  bool linked = true;
  for (size_t i = 0; linked && i < nodes.size(); ++i) {
    const osg::Node* child = i + 1 < nodes.size() ? nodes[i + 1] : object;
    const osg::Node::ParentList& parents = child->getParents();
    linked = std::find(parents.begin(), parents.end(), nodes[i]) != parents.end();
  }
  if (linked) return true;
  const osg::NodePathList found = object->getParentalNodePaths(nodes.front());
  if (found.empty() || found.front().front() != nodes.front()) return false;
  nodes.assign(found.front().begin(), found.front().end() - 1);
  shown.path.assign(nodes.begin(), nodes.end());
  return true;
}

// A group's box takes a walk through everything below it; it is taken
// again only when the group's bound (which the library keeps) has changed.
osg::BoundingBox SelectionHighlight::boundsOfTarget(Boxed& shown, osg::Object& object) {
  osg::Node* node = dynamic_cast<osg::Node*>(&object);
  if (!node || node->asDrawable() || node->asGeode()) return parentBoundsOf(object);
  const osg::BoundingSphere& sphere = node->getBound();
  if (!(sphere == shown.boundsKey) || !shown.boundsOfGroup.valid()) {
    shown.boundsKey = sphere;
    shown.boundsOfGroup = parentBoundsOf(object);
  }
  return shown.boundsOfGroup;
}

// Whether the box's edges moved.
bool SelectionHighlight::setBox(unsigned int box, const osg::BoundingBox& bounds, const osg::NodePath& ancestors) {
  osg::Vec3 world[8];
  worldCorners(bounds, ancestors, world);
  bool changed = false;
  if (corners->size() < (box + 1) * EDGE_VERTICES) {
    corners->resize((box + 1) * EDGE_VERTICES);
    changed = true;
  }
  for (unsigned int e = 0; e < 12; ++e) {
    for (unsigned int end = 0; end < 2; ++end) {
      osg::Vec3& vertex = (*corners)[box * EDGE_VERTICES + 2 * e + end];
      const osg::Vec3& wanted = world[EDGES[e][end]];
      if (vertex == wanted) continue;
      vertex = wanted;
      changed = true;
    }
  }
  return changed;
}
