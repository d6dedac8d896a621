/*
 * Puts one child into the scene, or takes it out, through a SceneWriter the command does not own;
 * building the command writes nothing until redo runs.
 */
#include "editing/InsertCommand.h"
#include "document/SceneWriter.h"

using namespace FX;

FXIMPLEMENT(InsertCommand, EditCommand, NULL, 0)

InsertCommand::InsertCommand() : writer(NULL), place() {}

InsertCommand::InsertCommand(SceneWriter* writer, const char* action, const ChildPlace& place, osg::Node* child)
    : EditCommand(action), writer(writer), place(place), child(child) {}

// Removal goes by place alone, so later steps that shift the siblings must be undone first.
void InsertCommand::undo() {
  writer->writeRemovedChild(place);
}

void InsertCommand::redo() {
  writer->writeAddedChild(place, child.get());
}
