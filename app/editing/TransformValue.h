#ifndef TRANSFORMVALUE_H
#define TRANSFORMVALUE_H

#include <osg/Matrixd>
#include <osg/Quat>
#include <osg/Vec3d>

#include "panels/TransformFieldEdit.h"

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

/// The value after one field of a panel took the parts. A position-attitude
/// transform changes only the part the field belongs to, so that a move
/// leaves the attitude's quaternion as it was; a matrix is composed anew.
TransformValue editedTransformValue(const osg::Transform& transform, TransformField field, const TransformParts& parts);

#endif
