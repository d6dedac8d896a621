/*
 * Puts a new group above a node or above the scene's root, and takes it away again. The
 * constructor used decides between the two cases through atRoot, which undo and redo both test.
 */
#include "editing/GroupCommand.h"
#include "document/SceneWriter.h"

using namespace FX;

FXIMPLEMENT(GroupCommand, EditCommand, NULL, 0)

GroupCommand::GroupCommand() : writer(NULL), place(), atRoot(false) {}

GroupCommand::GroupCommand(SceneWriter* writer, const char* action, const ChildPlace& place, osg::Group* wrapper)
    : EditCommand(action), writer(writer), place(place), atRoot(false), wrapper(wrapper) {}

// The place stays empty here, with no parent, and must not be used while atRoot is true.
GroupCommand::GroupCommand(SceneWriter* writer, const char* action, osg::Group* wrapper)
    : EditCommand(action), writer(writer), place(), atRoot(true), wrapper(wrapper) {}

void GroupCommand::undo() {
  if (atRoot)
    writer->writeUnwrappedRoot(wrapper.get());
  else
    writer->writeUnwrappedChild(place);
}

void GroupCommand::redo() {
  if (atRoot)
    writer->writeWrappedRoot(wrapper.get());
  else
    writer->writeWrappedChild(place, wrapper.get());
}
