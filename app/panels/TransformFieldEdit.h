#ifndef TRANSFORMFIELDEDIT_H
#define TRANSFORMFIELDEDIT_H

#include <string>

#include "editing/TransformParts.h"

/// What a text committed in a transform field does.
enum class TransformFieldAction {
  Keep,     // the field shows the value it had: change nothing
  Apply,    // the transform takes the new parts
  Hold,     // the panel takes the new parts, which make the same transform: an
            // axis for an angle of 0, or one of the same direction
  Refuse    // the field gets its value back and the status line the reason
};

struct TransformFieldEdit {
  TransformFieldAction action;
  TransformParts       parts;     // the parts after the edit, when applied
  std::string          refusal;   // the status text, when refused
};

/// The edit that a text committed in one field makes of the parts shown.
/// A text that is not one finite number is refused; so is a scale with a
/// zero component, which would flatten the node beyond picking and bounds,
/// and an axis of length zero with a non-zero angle, which names no
/// rotation. The text the field was filled with, or the same value written
/// another way, keeps the value: leaving a field must not round it. The
/// axis stays as typed; only the rotation made of it is of unit length.
TransformFieldEdit editTransformField(const TransformParts& shown, TransformField field, const std::string& text);

/// The value of one field of the parts.
double fieldValue(const TransformParts& parts, TransformField field);

#endif
