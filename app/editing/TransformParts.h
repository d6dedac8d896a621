#ifndef TRANSFORMPARTS_H
#define TRANSFORMPARTS_H

#include <osg/Matrixd>
#include <osg/Quat>
#include <osg/Vec3d>
#include <string>

namespace osg {
class PositionAttitudeTransform;
}

/// A transform as the transform panels show it: a translation, a rotation
/// as an angle in radians about an axis, and a scale along each axis. Points
/// are scaled first, then turned, then moved.
struct TransformParts {
  osg::Vec3d translation;
  double     angle;
  osg::Vec3d axis;
  osg::Vec3d scale;
};

/// The ten number fields of a transform panel, in the order of the panel:
/// which of the parts an edit of one field changes.
enum class TransformField {
  TranslationX, TranslationY, TranslationZ,
  Angle, AxisX, AxisY, AxisZ,
  ScaleX, ScaleY, ScaleZ
};

/// The parts of a position-attitude transform (its pivot point is not one
/// of them); the attitude's angle and axis are as the quaternion gives them.
TransformParts transformPartsOf(const osg::PositionAttitudeTransform& transform);

/// Why the matrix is not a product of a scale, a rotation and a translation
/// (a shear, a projection, a flattened axis, a value that is not finite),
/// in one line; empty when it is such a product within what six
/// significant digits of its entries can tell apart.
std::string whyNotDecomposable(const osg::Matrixd& matrix);

/// The parts whose product is the matrix, for a matrix that whyNotDecomposable
/// accepts. A mirroring matrix gets one negative scale, on the axis that
/// the matrix mirrors most; the angle lies between 0 and pi.
TransformParts decomposeMatrix(const osg::Matrixd& matrix);

/// The rotation of the parts; an axis of length zero gives no rotation.
osg::Quat rotationOf(const TransformParts& parts);

/// The matrix of the parts, as a position-attitude transform with the same
/// parts would compute it.
osg::Matrixd composeMatrix(const TransformParts& parts);

#endif
