/*
 * Turns an edit that has been made into the sentence for the status line. Both editStatus and
 * transformEditStatus first take the object's name from rowName, then choose the wording: by the
 * kind of structure edit, or by the group of transform fields the edited one belongs to. Nothing
 * is kept between calls.
 */
#include "panels/EditStatus.h"
#include "document/NumberFormat.h"
#include "tree/SceneLabels.h"

#include <osg/PrimitiveSet>

namespace {

// A primitive set has no name worth showing; its row shows its mode.
std::string rowName(const osg::Object& object) {
  const osg::PrimitiveSet* primitiveSet = dynamic_cast<const osg::PrimitiveSet*>(&object);
  return primitiveSet ? primitiveModeName(primitiveSet->getMode()) : displayName(object);
}

// The first number is made a std::string so that + joins texts; two plain character pointers could
// not be added.
std::string numbers(const osg::Vec3d& values) {
  return std::string(formatNumber(values.x()).text()) + ", " + formatNumber(values.y()).text() + ", " +
         formatNumber(values.z()).text();
}

bool isTranslationField(TransformField field) {
  return field == TransformField::TranslationX || field == TransformField::TranslationY ||
         field == TransformField::TranslationZ;
}

bool isScaleField(TransformField field) {
  return field == TransformField::ScaleX || field == TransformField::ScaleY || field == TransformField::ScaleZ;
}

}

std::string editStatus(StructureEdit edit, const osg::Object& object) {
  const std::string name = rowName(object);
  switch (edit) {
    case StructureEdit::Deleted: return "Deleted " + name;
    case StructureEdit::Duplicated: return "Duplicated " + name;
    case StructureEdit::Grouped: return "Grouped " + name;
    case StructureEdit::PutUnderTransform: return "Put " + name + " under a transform";
    case StructureEdit::SwitchedOn: return "Switched " + name + " on";
    case StructureEdit::SwitchedOff: break;
  }
  return "Switched " + name + " off";
}

std::string transformEditStatus(const osg::Object& transform, TransformField field, const TransformParts& parts) {
  const std::string name = rowName(transform);
  if (isTranslationField(field)) return "Moved " + name + " to " + numbers(parts.translation);
  if (isScaleField(field)) return "Scaled " + name + " to " + numbers(parts.scale);
  // Reached by a field that is neither a translation nor a scale one, so angle and axis are
  // reported together. A field added to TransformField ends here too unless it gets a test of its
  // own above.
  return "Rotated " + name + " by " + formatNumber(parts.angle).text() + " about " + numbers(parts.axis);
}
