#include "selection/SelectionBounds.h"

#include <osg/Drawable>
#include <osg/Geode>
#include <osg/Transform>
#include <unordered_map>

namespace {

osg::BoundingBox transformed(const osg::BoundingBox& box, const osg::Matrix& matrix) {
  osg::BoundingBox moved;
  if (!box.valid()) return moved;
  for (unsigned int i = 0; i < 8; ++i) moved.expandBy(box.corner(i) * matrix);
  return moved;
}

// The box of everything below a node, as the library's bounds visitor
// takes it (each drawable's box through the transforms above it), except
// that a node with several parents is measured once, in its own
// coordinates, and its box taken through the transforms instead: a few
// groups that each hold the next twice have a path to their bottom node
// for every combination, and the walk goes down each node once.
class BoundsWalk {
  std::unordered_map<const osg::Node*, osg::BoundingBox> sharedBoxes;  // in each shared node's parent's coordinates
public:
  osg::BoundingBox below(osg::Node& node, const osg::Matrix& toTop) {
    if (node.getNodeMask() == 0) return osg::BoundingBox();
    if (node.getNumParents() <= 1) return measure(node, toTop);
    auto known = sharedBoxes.find(&node);
    if (known == sharedBoxes.end()) known = sharedBoxes.emplace(&node, measure(node, osg::Matrix::identity())).first;
    return transformed(known->second, toTop);
  }
private:
  osg::BoundingBox measure(osg::Node& node, const osg::Matrix& toTop) {
    if (osg::Drawable* drawable = node.asDrawable()) return transformed(drawable->getBoundingBox(), toTop);
    osg::Matrix inside = toTop;
    if (osg::Transform* transform = node.asTransform()) {
      osg::Matrix local;
      transform->computeLocalToWorldMatrix(local, NULL);
      inside = transform->getReferenceFrame() == osg::Transform::RELATIVE_RF ? local * toTop : local;
    }
    osg::BoundingBox box;
    if (osg::Group* group = node.asGroup())
      for (unsigned int i = 0; i < group->getNumChildren(); ++i) box.expandBy(below(*group->getChild(i), inside));
    return box;
  }
};

}

osg::BoundingBox parentBoundsOf(osg::Object& object) {
  if (osg::Drawable* drawable = dynamic_cast<osg::Drawable*>(&object)) return drawable->getBoundingBox();
  osg::Node* node = dynamic_cast<osg::Node*>(&object);
  if (!node) return osg::BoundingBox();
  if (osg::Geode* geode = node->asGeode()) return geode->getBoundingBox();
  // The node's own transform, if it is one, applies as the walk enters it.
  BoundsWalk walk;
  return walk.below(*node, osg::Matrix::identity());
}

void worldCorners(const osg::BoundingBox& box, const osg::NodePath& ancestors, osg::Vec3 corners[8]) {
  // The path must stop at the parent: the box already includes the object's own transform, which
  // would otherwise count twice.
  const osg::Matrix toWorld = osg::computeLocalToWorld(ancestors);
  for (unsigned int i = 0; i < 8; ++i) corners[i] = box.corner(i) * toWorld;
}

osg::BoundingSphere worldSphereOf(osg::Object& object, const osg::NodePath& ancestors) {
  const osg::BoundingBox box = parentBoundsOf(object);
  osg::BoundingSphere sphere;
  // An invalid box has no usable corners; the sphere returned is then invalid too.
  if (!box.valid()) return sphere;
  osg::Vec3 corners[8];
  worldCorners(box, ancestors, corners);
  osg::BoundingBox worldBox;
  // All eight corners are needed, since after a rotation the old minimum and maximum corners need
  // not be the extremes.
  for (const osg::Vec3& corner : corners) worldBox.expandBy(corner);
  sphere.expandBy(worldBox);
  return sphere;
}
