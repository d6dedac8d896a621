/*
 * Sets a transform to one of two whole values: after on redo, before on undo.
 */
#include "editing/TransformCommand.h"
#include "document/SceneDocument.h"

using namespace FX;

FXIMPLEMENT(TransformCommand, EditCommand, NULL, 0)

TransformCommand::TransformCommand() : document(NULL) {}

// To be built before the edit is applied, since before is read from the transform here.
TransformCommand::TransformCommand(SceneDocument* document, osg::Transform* transform, const TransformValue& after)
    : EditCommand("Transform"), document(document), transform(transform), before(transformValueOf(*transform)),
      after(after) {}

void TransformCommand::undo() {
  document->setTransform(transform.get(), before);
}

void TransformCommand::redo() {
  document->setTransform(transform.get(), after);
}
