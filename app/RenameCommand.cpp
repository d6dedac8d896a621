/*
 * Switches an object between two names, both fixed at construction, by handing one or the other to
 * SceneDocument.
 */
#include "RenameCommand.h"
#include "SceneDocument.h"

using namespace FX;

FXIMPLEMENT(RenameCommand, EditCommand, NULL, 0)

RenameCommand::RenameCommand() : document(NULL) {}

// The old name is read here, so build the command before the object is renamed.
RenameCommand::RenameCommand(SceneDocument* document, osg::Object* object, const std::string& newName)
    : EditCommand("Rename"), document(document), object(object), oldName(object->getName()), newName(newName) {}

void RenameCommand::undo() {
  document->setName(object.get(), oldName);
}

void RenameCommand::redo() {
  document->setName(object.get(), newName);
}

FXuint RenameCommand::size() const {
  return sizeof(*this) + oldName.capacity() + newName.capacity();
}
