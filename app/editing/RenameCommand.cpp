/*
 * Switches an object between two stored names through the SceneWriter. The old one is copied at
 * construction, so the command must exist before the name changes.
 */
#include "editing/RenameCommand.h"
#include "document/SceneWriter.h"

using namespace FX;

FXIMPLEMENT(RenameCommand, EditCommand, NULL, 0)

RenameCommand::RenameCommand() : writer(NULL) {}

RenameCommand::RenameCommand(SceneWriter* writer, osg::Object* object, const std::string& newName)
    : EditCommand("Rename"), writer(writer), object(object), oldName(object->getName()), newName(newName) {}

void RenameCommand::undo() {
  writer->writeName(object.get(), oldName);
}

void RenameCommand::redo() {
  writer->writeName(object.get(), newName);
}

FXuint RenameCommand::size() const {
  return sizeof(*this) + oldName.capacity() + newName.capacity();
}
