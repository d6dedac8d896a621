#ifndef TRANSFORMVALUE_H
#define TRANSFORMVALUE_H

#include <osg/Matrixd>
#include <osg/Quat>
#include <osg/Vec3d>

namespace osg {
class Transform;
}

/// What the transform panels change of a transform, exactly as the node
/// holds it, so that undoing an edit gives the saved file back to the byte:
/// a position-attitude transform's position, attitude and scale, or a
/// matrix transform's matrix. Any other transform has nothing to change.
struct TransformValue {
  osg::Vec3d   position;
  osg::Quat    attitude;
  osg::Vec3d   scale;
  osg::Matrixd matrix;
};

/// The value the transform holds now.
TransformValue transformValueOf(const osg::Transform& transform);

/// Give the transform the value.
void applyTransformValue(osg::Transform& transform, const TransformValue& value);

#endif
