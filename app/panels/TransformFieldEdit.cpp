/*
 * Turns a text typed into one transform field into a verdict and a set of parts, touching no
 * document or widget. The tests run in a fixed order: same text, unreadable text, same value,
 * forbidden parts, same matrix. The edit is made in a copy, so a refused or kept value hands back
 * the parts shown.
 */
#include "panels/TransformFieldEdit.h"
#include "panels/NumberEntry.h"
#include "document/NumberFormat.h"

namespace {

const char* const ZERO_SCALE = "A scale needs three non-zero components: a zero would flatten the node for good.";
const char* const ZERO_AXIS = "A rotation needs an axis of non-zero length: give the axis a direction, or the angle 0.";

// Gives a reference so that one switch serves both reading and writing.
double& fieldOf(TransformParts& parts, TransformField field) {
  switch (field) {
    case TransformField::TranslationX: return parts.translation.x();
    case TransformField::TranslationY: return parts.translation.y();
    case TransformField::TranslationZ: return parts.translation.z();
    case TransformField::Angle: return parts.angle;
    case TransformField::AxisX: return parts.axis.x();
    case TransformField::AxisY: return parts.axis.y();
    case TransformField::AxisZ: return parts.axis.z();
    case TransformField::ScaleX: return parts.scale.x();
    case TransformField::ScaleY: return parts.scale.y();
    case TransformField::ScaleZ: break;
  }
  return parts.scale.z();
}

bool flattens(const osg::Vec3d& scale) {
  return scale.x() == 0.0 || scale.y() == 0.0 || scale.z() == 0.0;
}

bool turnsAboutNothing(const TransformParts& parts) {
  return parts.angle != 0.0 && parts.axis.length() == 0.0;
}

TransformFieldEdit keep(const TransformParts& shown) {
  return TransformFieldEdit{TransformFieldAction::Keep, shown, ""};
}

TransformFieldEdit refuse(const TransformParts& shown, const std::string& reason) {
  return TransformFieldEdit{TransformFieldAction::Refuse, shown, reason};
}

}

double fieldValue(const TransformParts& parts, TransformField field) {
  TransformParts copy = parts;
  return fieldOf(copy, field);
}

TransformFieldEdit editTransformField(const TransformParts& shown, TransformField field, const std::string& text) {
  const double before = fieldValue(shown, field);
  // Texts are compared before numbers: a formatted number may be shorter than the stored one, and
  // reading it back would then count as an edit.
  if (text == formatNumber(before).text()) return keep(shown);
  const NumberEntry entry = enterNumber(text);
  if (!entry.accepted) return refuse(shown, entry.refusal);
  if (entry.value == before) return keep(shown);
  TransformParts edited = shown;
  fieldOf(edited, field) = entry.value;
  // Both checks look at all the parts, not just the typed field: with the axis (0, 0, 0), an angle
  // of 30 is refused until an axis is given.
  if (flattens(edited.scale)) return refuse(shown, ZERO_SCALE);
  if (turnsAboutNothing(edited)) return refuse(shown, ZERO_AXIS);
  // At angle 0, changing the axis from (0, 0, 1) to (1, 0, 1) leaves the matrix as it was, yet the
  // edited parts must go back or the typed axis would be lost.
  if (composeMatrix(edited) == composeMatrix(shown)) return TransformFieldEdit{TransformFieldAction::Hold, edited, ""};
  return TransformFieldEdit{TransformFieldAction::Apply, edited, ""};
}
