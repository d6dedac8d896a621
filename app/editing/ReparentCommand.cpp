/*
 * Makes one undoable step of moving a scene object to another parent or of raising a group to be
 * the root. The factories only note objects and places; the graph changes when redo or undo calls
 * the writer. A valid newRoot tells the two uses apart, so from and to serve moves only.
 */
#include "editing/ReparentCommand.h"
#include "document/SceneWriter.h"

using namespace FX;

FXIMPLEMENT(ReparentCommand, EditCommand, NULL, 0)

namespace {

// The end of parent, once the child has left its old place (which may be
// in the same parent). The child's switch value, range or file name go
// with it.
ChildPlace endOf(osg::Group* parent, const ChildPlace& leaving) {
  // A child that leaves this same parent no longer counts: among 4 children it goes to index 3,
  // while in another parent with 4 it goes to index 4.
  const unsigned int count = parent->getNumChildren() - (leaving.parent.get() == parent ? 1 : 0);
  return ChildPlace{parent, count, leaving.slot};
}

}

ReparentCommand::ReparentCommand() : writer(NULL), from(), to() {}

ReparentCommand::ReparentCommand(SceneWriter* writer, osg::Node* child)
    : EditCommand("Move"), writer(writer), child(child), from(), to() {}

ReparentCommand* ReparentCommand::moving(SceneWriter* writer, osg::Node* child, osg::Group* oldParent,
                                         osg::Group* newParent) {
  ReparentCommand* command = new ReparentCommand(writer, child);
  command->from = placeOf(oldParent, child);
  command->to = endOf(newParent, command->from);
  return command;
}

ReparentCommand* ReparentCommand::rerooting(SceneWriter* writer, osg::Node* oldRoot, osg::Group* newRoot) {
  ReparentCommand* command = new ReparentCommand(writer, oldRoot);
  command->newRoot = newRoot;
  return command;
}

void ReparentCommand::undo() {
  // Undoing a re-rooting needs rootPlaces as the redo before it left them.
  if (newRoot.valid())
    writer->writeLoweredRoot(newRoot.get(), child.get(), rootPlaces);
  else
    writer->writeMovedChild(child.get(), to, from);
}

void ReparentCommand::redo() {
  if (newRoot.valid())
    writer->writeRaisedRoot(newRoot.get(), rootPlaces);
  else
    writer->writeMovedChild(child.get(), from, to);
}

FXuint ReparentCommand::size() const {
  return static_cast<FXuint>(sizeof(*this) + rootPlaces.capacity() * sizeof(ChildPlace));
}
