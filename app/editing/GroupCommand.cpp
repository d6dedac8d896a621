/*
 * Undoes and redoes putting a node under a wrapper group through calls on the document, with
 * atRoot choosing between the calls for the root and those for a child.
 */
#include "editing/GroupCommand.h"
#include "document/SceneDocument.h"

using namespace FX;

FXIMPLEMENT(GroupCommand, EditCommand, NULL, 0)

GroupCommand::GroupCommand() : document(NULL), place(), atRoot(false) {}

GroupCommand::GroupCommand(SceneDocument* document, const char* action, const ChildPlace& place, osg::Group* wrapper)
    : EditCommand(action), document(document), place(place), atRoot(false), wrapper(wrapper) {}

GroupCommand::GroupCommand(SceneDocument* document, const char* action, osg::Group* wrapper)
    : EditCommand(action), document(document), place(), atRoot(true), wrapper(wrapper) {}

void GroupCommand::undo() {
  // Below a parent, the wrapper stands where the node was, so the place alone finds it.
  if (atRoot)
    document->unwrapRoot(wrapper.get());
  else
    document->unwrapChild(place);
}

void GroupCommand::redo() {
  if (atRoot)
    document->wrapRoot(wrapper.get());
  else
    document->wrapChild(place, wrapper.get());
}
