/*
 * Records a drag that has already changed its transform. ended compares the start value it is
 * given with what the transform holds now, and the constructor reads that same current value as
 * after, so ended must run once the drag is over and before anything else changes the transform.
 */
#include "editing/TransformDragCommand.h"
#include "document/SceneWriter.h"

using namespace FX;

FXIMPLEMENT(TransformDragCommand, EditCommand, NULL, 0)

namespace {

// All four parts must match: a change in scale alone is enough for a step.
bool sameValue(const TransformValue& a, const TransformValue& b) {
  return a.position == b.position && a.attitude == b.attitude && a.scale == b.scale && a.matrix == b.matrix;
}

}

TransformDragCommand::TransformDragCommand() : writer(NULL) {}

TransformDragCommand::TransformDragCommand(SceneWriter* writer, osg::Transform* transform,
                                           const TransformValue& before, const char* action)
    : EditCommand(action), writer(writer), transform(transform), before(before),
      after(transformValueOf(*transform)) {}

TransformDragCommand* TransformDragCommand::ended(SceneWriter* writer, osg::Transform* transform,
                                                  const TransformValue& before, const char* action) {
  if (sameValue(before, transformValueOf(*transform))) return NULL;
  return new TransformDragCommand(writer, transform, before, action);
}

void TransformDragCommand::undo() {
  writer->writeTransform(transform.get(), before);
}

void TransformDragCommand::redo() {
  writer->writeTransform(transform.get(), after);
}
