/*
 * Moves a child between two places, in one parent or across two, with undo passing the same places
 * in reverse.
 */
#include "editing/ReorderCommand.h"
#include "document/SceneWriter.h"

using namespace FX;

FXIMPLEMENT(ReorderCommand, EditCommand, NULL, 0)

ReorderCommand::ReorderCommand() : writer(NULL) {}

// The child is looked up at from, so it must still stand there when the command is built; the
// reference then keeps it alive during moves.
ReorderCommand::ReorderCommand(SceneWriter* writer, const char* action, const ChildPlace& from,
                               const ChildPlace& to)
    : EditCommand(action), writer(writer), child(from.parent->getChild(from.index)), from(from), to(to) {}

ReorderCommand* ReorderCommand::placing(SceneWriter* writer, const char* action, const ChildPlace& from,
                                        osg::Group* parent, unsigned int index) {
  // A move to where the child already is yields no step, so callers must expect NULL.
  if (parent == from.parent.get() && index == from.index) return NULL;
  const ChildPlace to{parent, index, from.slot};
  return new ReorderCommand(writer, action, from, to);
}

void ReorderCommand::undo() {
  writer->writeMovedChild(child.get(), to, from);
}

void ReorderCommand::redo() {
  writer->writeMovedChild(child.get(), from, to);
}
