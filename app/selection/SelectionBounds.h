#ifndef SELECTIONBOUNDS_H
#define SELECTIONBOUNDS_H

#include <osg/BoundingBox>
#include <osg/BoundingSphere>
#include <osg/Matrix>
#include <osg/Node>

namespace osg {
class Object;
}

/// The object's bounding box in the coordinates of its parent: a drawable's
/// in its geode's, a node's with the node's own transform applied.
/// Invalid for an object without extent.
osg::BoundingBox parentBoundsOf(osg::Object& object);

/// The box's eight corners taken to the world through the transforms of
/// the path (the parent's path, from the scene's top node).
void worldCorners(const osg::BoundingBox& box, const osg::NodePath& ancestors, osg::Vec3 corners[8]);

/// The sphere around the object as seen through the transforms of the path.
osg::BoundingSphere worldSphereOf(osg::Object& object, const osg::NodePath& ancestors);

#endif
