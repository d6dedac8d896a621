/*
 * Reads, writes and edits the parts of a transform that the panels change. An edit starts from
 * transformValueOf, replaces one part or the whole matrix, and returns a value for
 * applyTransformValue; it does not touch the transform itself.
 */
#include "editing/TransformValue.h"

#include <osg/MatrixTransform>
#include <osg/PositionAttitudeTransform>

namespace {

bool isTranslation(TransformField field) {
  return field == TransformField::TranslationX || field == TransformField::TranslationY ||
         field == TransformField::TranslationZ;
}

bool isScale(TransformField field) {
  return field == TransformField::ScaleX || field == TransformField::ScaleY || field == TransformField::ScaleZ;
}

}

TransformValue transformValueOf(const osg::Transform& transform) {
  TransformValue value;
  if (const osg::PositionAttitudeTransform* pat = transform.asPositionAttitudeTransform()) {
    value.position = pat->getPosition();
    value.attitude = pat->getAttitude();
    value.scale = pat->getScale();
  } else if (const osg::MatrixTransform* matrixTransform = transform.asMatrixTransform()) {
    value.matrix = matrixTransform->getMatrix();
  }
  // Fields that no branch filled keep their defaults: for a matrix transform the scale is all
  // zeros, so a value fits only the kind of transform it was read from.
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

TransformValue editedTransformValue(const osg::Transform& transform, TransformField field, const TransformParts& parts) {
  TransformValue value = transformValueOf(transform);
  if (transform.asMatrixTransform()) {
    value.matrix = composeMatrix(parts);
  } else if (isTranslation(field)) {
    // All three coordinates are taken, also when the field is TranslationX alone.
    value.position = parts.translation;
  } else if (isScale(field)) {
    value.scale = parts.scale;
  } else {
    // Any field that is neither translation nor scale counts as rotation.
    value.attitude = rotationOf(parts);
  }
  return value;
}
