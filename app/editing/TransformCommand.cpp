/*
 * Moves a transform between two complete values through the writer. The old value is read in the
 * constructor, so the command must be built before the new one is written.
 */
#include "editing/TransformCommand.h"
#include "document/SceneWriter.h"

using namespace FX;

FXIMPLEMENT(TransformCommand, EditCommand, NULL, 0)

TransformCommand::TransformCommand() : writer(NULL) {}

TransformCommand::TransformCommand(SceneWriter* writer, osg::Transform* transform, const TransformValue& after)
    : EditCommand("Transform"), writer(writer), transform(transform), before(transformValueOf(*transform)),
      after(after) {}

void TransformCommand::undo() {
  writer->writeTransform(transform.get(), before);
}

void TransformCommand::redo() {
  writer->writeTransform(transform.get(), after);
}
