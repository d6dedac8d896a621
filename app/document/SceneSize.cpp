#include "document/SceneSize.h"

#include <osg/Array>
#include <osg/Geometry>
#include <osg/NodeVisitor>
#include <set>

namespace {

// Drawables are nodes to the visitor; they count by their vertices only.
class SizeVisitor : public osg::NodeVisitor {
  std::set<const osg::Object*> seen;   // what was counted, so a shared object counts once
public:
  SceneSize size;

  SizeVisitor() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}

  virtual void apply(osg::Node& node) {
    if (!seen.insert(&node).second) return;
    ++size.nodes;
    traverse(node);
  }

  virtual void apply(osg::Drawable& drawable) {
    if (!seen.insert(&drawable).second) return;
    const osg::Geometry* geometry = drawable.asGeometry();
    const osg::Array* vertices = geometry ? geometry->getVertexArray() : NULL;
    if (vertices) size.vertices += vertices->getNumElements();
  }
};

}

SceneSize SceneSize::of(osg::Node& root) {
  SizeVisitor visitor;
  root.accept(visitor);
  return visitor.size;
}
