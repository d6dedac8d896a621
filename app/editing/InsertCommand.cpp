/*
 * Undoes and redoes putting a node into a place. Redo hands the document the held child, while
 * undo passes only the place, which must still be the child's position by then.
 */
#include "editing/InsertCommand.h"
#include "document/SceneDocument.h"

using namespace FX;

FXIMPLEMENT(InsertCommand, EditCommand, NULL, 0)

InsertCommand::InsertCommand() : document(NULL), place() {}

InsertCommand::InsertCommand(SceneDocument* document, const char* action, const ChildPlace& place, osg::Node* child)
    : EditCommand(action), document(document), place(place), child(child) {}

void InsertCommand::undo() {
  document->takeChild(place);
}

void InsertCommand::redo() {
  document->putChild(place, child.get());
}
