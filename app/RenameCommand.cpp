#include "RenameCommand.h"
#include "ViewerWindow.h"

using namespace FX;

FXIMPLEMENT(RenameCommand, EditCommand, NULL, 0)

RenameCommand::RenameCommand() : window(NULL) {}

RenameCommand::RenameCommand(ViewerWindow* window, osg::Object* object, const std::string& newName)
    : EditCommand("Rename"), window(window), object(object), oldName(object->getName()), newName(newName) {}

void RenameCommand::undo() {
  window->renameObject(object.get(), oldName);
  window->showObject(object.get());
}

void RenameCommand::redo() {
  window->renameObject(object.get(), newName);
  window->showObject(object.get());
}

FXuint RenameCommand::size() const {
  return sizeof(*this) + oldName.capacity() + newName.capacity();
}
