#include "editing/ReorderCommand.h"
#include "document/SceneDocument.h"

using namespace FX;

FXIMPLEMENT(ReorderCommand, EditCommand, NULL, 0)

ReorderCommand::ReorderCommand() : document(NULL) {}

ReorderCommand::ReorderCommand(SceneDocument* document, const char* action, const ChildPlace& from,
                               const ChildPlace& to)
    : EditCommand(action), document(document), child(from.parent->getChild(from.index)), from(from), to(to) {}

ReorderCommand* ReorderCommand::placing(SceneDocument* document, const char* action, const ChildPlace& from,
                                        osg::Group* parent, unsigned int index) {
  if (parent == from.parent.get() && index == from.index) return NULL;
  const ChildPlace to{parent, index, from.slot};
  return new ReorderCommand(document, action, from, to);
}

void ReorderCommand::undo() {
  document->placeChild(child.get(), to, from);
}

void ReorderCommand::redo() {
  document->placeChild(child.get(), from, to);
}
