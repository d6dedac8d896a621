#include "RenameCommand.h"
#include "ViewerWindow.h"

using namespace FX;

FXIMPLEMENT(RenameCommand, EditCommand, NULL, 0)

RenameCommand::RenameCommand() : window(NULL) {}

RenameCommand::RenameCommand(ViewerWindow* window, osg::Object* object, const std::string& newName)
    : EditCommand("Rename"), window(window), object(object), oldName(object->getName()), newName(newName) {}

// The rows then show the old name with the type again, as a fresh tree
// would.
void RenameCommand::undo() {
  window->renameObject(object.get(), oldName, true);
  window->showObject(object.get());
}

void RenameCommand::redo() {
  window->renameObject(object.get(), newName, false);
  window->showObject(object.get());
}

FXuint RenameCommand::size() const {
  return sizeof(*this) + oldName.capacity() + newName.capacity();
}
