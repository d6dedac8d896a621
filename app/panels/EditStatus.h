#ifndef EDITSTATUS_H
#define EDITSTATUS_H

#include <string>

#include "editing/TransformParts.h"

namespace osg {
class Object;
}

/// Edits of the scene's structure that the status line names.
enum class StructureEdit {
  Deleted,
  Duplicated,
  Grouped,
  PutUnderTransform,
  SwitchedOn,
  SwitchedOff
};

/// "Deleted FixedGeode": what was done to the object, named as its row
/// names it (a primitive set by its mode).
std::string editStatus(StructureEdit edit, const osg::Object& object);

/// "Moved Mover to 2, 0, 0", "Rotated Mover by 1.5708 about 0, 0, 1",
/// "Scaled Mover to 2, 2, 2": the part of the transform that the field
/// belongs to, with its new values in the number format.
std::string transformEditStatus(const osg::Object& transform, TransformField field, const TransformParts& parts);

#endif
