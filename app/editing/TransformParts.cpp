#include "editing/TransformParts.h"

#include <cmath>
#include <osg/PositionAttitudeTransform>

namespace {

// Six significant digits carry an entry to within a few parts in ten
// million, so a matrix read back from the panel's numbers stays well inside
// this; the shears and projections that a scene means are far larger.
const double TOLERANCE = 1e-5;

osg::Vec3d rowOf(const osg::Matrixd& matrix, int row) {
  return osg::Vec3d(matrix(row, 0), matrix(row, 1), matrix(row, 2));
}

bool isFinite(const osg::Matrixd& matrix) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      if (!std::isfinite(matrix(row, column))) return false;
  return true;
}

bool projects(const osg::Matrixd& matrix) {
  return std::fabs(matrix(0, 3)) > TOLERANCE || std::fabs(matrix(1, 3)) > TOLERANCE ||
         std::fabs(matrix(2, 3)) > TOLERANCE || std::fabs(matrix(3, 3) - 1.0) > TOLERANCE;
}

bool flattens(const osg::Matrixd& matrix) {
  for (int row = 0; row < 3; ++row)
    if (rowOf(matrix, row).length() == 0.0) return true;
  return false;
}

// The rows are the images of the three axes; without a shear they stay at
// right angles, whatever their lengths.
bool shears(const osg::Matrixd& matrix) {
  for (int first = 0; first < 3; ++first) {
    for (int second = first + 1; second < 3; ++second) {
      const osg::Vec3d a = rowOf(matrix, first);
      const osg::Vec3d b = rowOf(matrix, second);
      if (std::fabs(a * b) > TOLERANCE * a.length() * b.length()) return true;
    }
  }
  return false;
}

// Of the unit rows of a mirroring matrix, the one turned furthest from its
// own axis; negating it leaves a rotation, and for a plain mirror (a scale
// of -1 along one axis) it is that axis.
int mostMirroredAxis(const osg::Vec3d rows[3]) {
  int axis = 0;
  for (int row = 1; row < 3; ++row)
    if (rows[row][row] < rows[axis][axis]) axis = row;
  return axis;
}

}

TransformParts transformPartsOf(const osg::PositionAttitudeTransform& transform) {
  TransformParts parts;
  parts.translation = transform.getPosition();
  transform.getAttitude().getRotate(parts.angle, parts.axis);
  parts.scale = transform.getScale();
  return parts;
}

std::string whyNotDecomposable(const osg::Matrixd& matrix) {
  if (!isFinite(matrix)) return "The matrix holds a value that is not a finite number.";
  if (projects(matrix)) return "The matrix projects: its last column is not 0, 0, 0, 1.";
  if (flattens(matrix)) return "The matrix flattens an axis to nothing.";
  if (shears(matrix)) return "The matrix shears: its axes are not at right angles.";
  return "";
}

TransformParts decomposeMatrix(const osg::Matrixd& matrix) {
  TransformParts parts;
  parts.translation = matrix.getTrans();
  osg::Vec3d rows[3];
  for (int row = 0; row < 3; ++row) {
    rows[row] = rowOf(matrix, row);
    parts.scale[row] = rows[row].length();
    rows[row] /= parts.scale[row];
  }
  if ((rows[0] ^ rows[1]) * rows[2] < 0.0) {
    const int mirrored = mostMirroredAxis(rows);
    parts.scale[mirrored] = -parts.scale[mirrored];
    rows[mirrored] = -rows[mirrored];
  }
  const osg::Matrixd rotation(rows[0].x(), rows[0].y(), rows[0].z(), 0.0, rows[1].x(), rows[1].y(), rows[1].z(), 0.0,
                              rows[2].x(), rows[2].y(), rows[2].z(), 0.0, 0.0, 0.0, 0.0, 1.0);
  osg::Quat quat = rotation.getRotate();
  // Both signs of a quaternion give the same rotation; the one with a
  // non-negative real part gives the angle that turns the shorter way.
  if (quat.w() < 0.0) quat = -quat;
  quat.getRotate(parts.angle, parts.axis);
  return parts;
}

osg::Quat rotationOf(const TransformParts& parts) {
  return osg::Quat(parts.angle, parts.axis);
}

osg::Matrixd composeMatrix(const TransformParts& parts) {
  return osg::Matrixd::scale(parts.scale) * osg::Matrixd::rotate(rotationOf(parts)) *
         osg::Matrixd::translate(parts.translation);
}
