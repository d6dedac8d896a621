/*
 * Measures an object in two stages: a box in its parent's coordinates, then that box's corners
 * taken to the world by the path's matrices and enclosed in a sphere.
 */
#include "selection/SelectionBounds.h"

#include <osg/ComputeBoundsVisitor>
#include <osg/Drawable>
#include <osg/Geode>

osg::BoundingBox parentBoundsOf(osg::Object& object) {
  // Asked before the node cast, because a drawable can be a node as well.
  if (osg::Drawable* drawable = dynamic_cast<osg::Drawable*>(&object)) return drawable->getBoundingBox();
  osg::Node* node = dynamic_cast<osg::Node*>(&object);
  if (!node) return osg::BoundingBox();
  if (osg::Geode* geode = node->asGeode()) return geode->getBoundingBox();
  // The visitor applies the node's own transform, if it is one, as it
  // enters the node.
  osg::ComputeBoundsVisitor visitor;
  node->accept(visitor);
  return visitor.getBoundingBox();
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
