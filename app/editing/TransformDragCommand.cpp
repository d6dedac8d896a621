#include "editing/TransformDragCommand.h"
#include "document/SceneDocument.h"

using namespace FX;

FXIMPLEMENT(TransformDragCommand, EditCommand, NULL, 0)

namespace {

bool sameValue(const TransformValue& a, const TransformValue& b) {
  return a.position == b.position && a.attitude == b.attitude && a.scale == b.scale && a.matrix == b.matrix;
}

}

TransformDragCommand::TransformDragCommand() : document(NULL) {}

TransformDragCommand::TransformDragCommand(SceneDocument* document, osg::Transform* transform,
                                           const TransformValue& before, const char* action)
    : EditCommand(action), document(document), transform(transform), before(before),
      after(transformValueOf(*transform)) {}

TransformDragCommand* TransformDragCommand::ended(SceneDocument* document, osg::Transform* transform,
                                                  const TransformValue& before, const char* action) {
  if (sameValue(before, transformValueOf(*transform))) return NULL;
  return new TransformDragCommand(document, transform, before, action);
}

void TransformDragCommand::undo() {
  document->setTransform(transform.get(), before);
}

void TransformDragCommand::redo() {
  document->setTransform(transform.get(), after);
}
