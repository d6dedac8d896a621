/*
 * Keeps a list of nodes to leave out of drawing and zeroes their masks only while an attached
 * view's camera traverses its children. The cull callback builds a Masked around that traversal,
 * and its destructor puts the masks back, so outside it the nodes carry their own masks. The list
 * observes nodes without owning them, so entries can outlive their nodes.
 */
#include "views/HiddenNodes.h"

#include <algorithm>
#include <set>
#include <osg/Geode>
#include <osgViewer/View>

namespace {

// A view's camera draws its children, the scene among them, with the
// hidden nodes masked.
class DrawWithoutHidden : public osg::NodeCallback {
private:
  osg::observer_ptr<HiddenNodes> hidden;
public:
  explicit DrawWithoutHidden(HiddenNodes* nodes) : hidden(nodes) {}

  virtual void operator()(osg::Node* node, osg::NodeVisitor* nv) {
    osg::ref_ptr<HiddenNodes> nodes;
    // The callback does not keep the list alive; once the list is gone, or names no living node,
    // the traversal runs unchanged.
    if (!hidden.lock(nodes) || nodes->empty()) {
      traverse(node, nv);
      return;
    }
    const HiddenNodes::Masked masked(*nodes);
    traverse(node, nv);
  }
};

// The children of a node on the way down, drawables of a geode included.
std::vector<osg::Node*> childrenOf(osg::Node& node) {
  std::vector<osg::Node*> children;
  if (osg::Geode* geode = node.asGeode()) {
    for (unsigned int i = 0; i < geode->getNumDrawables(); ++i) children.push_back(geode->getDrawable(i));
  } else if (osg::Group* group = node.asGroup()) {
    for (unsigned int i = 0; i < group->getNumChildren(); ++i) children.push_back(group->getChild(i));
  }
  return children;
}

}

HiddenNodes::Masked::Masked(const HiddenNodes& nodes) {
  for (const osg::observer_ptr<osg::Node>& held : nodes.hidden) {
    osg::ref_ptr<osg::Node> node;
    if (!held.lock(node)) continue;
    // This reference keeps the node alive until its mask is restored.
    this->nodes.push_back(node);
    masks.push_back(node->getNodeMask());
    node->setNodeMask(0);
  }
}

HiddenNodes::Masked::~Masked() {
  // Undone in reverse, so that if a node were saved twice, its first saved mask, the real one,
  // would be written last.
  for (size_t i = nodes.size(); i-- > 0;) nodes[i]->setNodeMask(masks[i]);
}

HiddenNodes::HiddenNodes() {}

HiddenNodes::~HiddenNodes() {}

void HiddenNodes::hide(osg::Node* node) {
  if (node && !isHidden(node)) hidden.push_back(node);
}

// If root holds A and C, and A holds B and D, the way root, A, B hides C and D. Nodes hidden
// earlier stay hidden unless they lie on a way.
void HiddenNodes::hideAllBut(const std::vector<osg::NodePath>& ways) {
  std::set<const osg::Node*> onTheWays, kept;
  for (const osg::NodePath& way : ways) {
    if (way.empty()) continue;
    onTheWays.insert(way.begin(), way.end());
    kept.insert(way.back());
  }
  for (const osg::NodePath& way : ways)
    for (size_t i = 0; i + 1 < way.size(); ++i) {
      if (kept.count(way[i])) continue;  // a shared node kept on another way keeps all below it
      for (osg::Node* child : childrenOf(*way[i]))
        if (!onTheWays.count(child)) hide(child);
    }
  hidden.erase(std::remove_if(hidden.begin(), hidden.end(),
                              [&onTheWays](const osg::observer_ptr<osg::Node>& held) {
                                return onTheWays.count(held.get()) != 0;
                              }),
               hidden.end());
}

void HiddenNodes::showAll() {
  hidden.clear();
}

bool HiddenNodes::isHidden(const osg::Node* node) const {
  return std::any_of(hidden.begin(), hidden.end(),
                     [node](const osg::observer_ptr<osg::Node>& held) { return held.get() == node; });
}

bool HiddenNodes::empty() const {
  return std::none_of(hidden.begin(), hidden.end(),
                      [](const osg::observer_ptr<osg::Node>& held) { return held.valid(); });
}

void HiddenNodes::attachTo(osgViewer::View& view) {
  osg::Camera* camera = view.getCamera();
  // Walks the nested callbacks so that attaching again does not mask the nodes twice in one
  // traversal.
  for (osg::Callback* callback = camera->getCullCallback(); callback; callback = callback->getNestedCallback())
    if (dynamic_cast<DrawWithoutHidden*>(callback)) return;
  camera->addCullCallback(new DrawWithoutHidden(this));
}
