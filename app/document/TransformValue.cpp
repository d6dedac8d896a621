/*
 * Reads the editable state of a transform into a plain value and writes it back. Both directions
 * pick the fields by the transform's own kind, so a value has to go back to a transform of the
 * kind it came from.
 */
#include "document/TransformValue.h"

#include <osg/MatrixTransform>
#include <osg/PositionAttitudeTransform>

TransformValue transformValueOf(const osg::Transform& transform) {
  // Starts with zero vectors, scale included, and an identity attitude and matrix; the fields of
  // the other kind stay that way.
  TransformValue value;
  if (const osg::PositionAttitudeTransform* pat = transform.asPositionAttitudeTransform()) {
    value.position = pat->getPosition();
    value.attitude = pat->getAttitude();
    value.scale = pat->getScale();
  } else if (const osg::MatrixTransform* matrixTransform = transform.asMatrixTransform()) {
    value.matrix = matrixTransform->getMatrix();
  }
  return value;
}

void applyTransformValue(osg::Transform& transform, const TransformValue& value) {
  if (osg::PositionAttitudeTransform* pat = transform.asPositionAttitudeTransform()) {
    pat->setPosition(value.position);
    pat->setAttitude(value.attitude);
    pat->setScale(value.scale);
  } else if (osg::MatrixTransform* matrixTransform = transform.asMatrixTransform()) {
    matrixTransform->setMatrix(value.matrix);
  }
}
