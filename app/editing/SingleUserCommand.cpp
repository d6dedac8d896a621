#include "editing/SingleUserCommand.h"
#include "document/SceneWriter.h"

using namespace FX;

FXIMPLEMENT(SingleUserCommand, EditCommand, NULL, 0)

SingleUserCommand::SingleUserCommand() : writer(NULL), place() {}

SingleUserCommand::SingleUserCommand(SceneWriter* writer, const ChildPlace& place, osg::Node* copy)
    : EditCommand("Make Single User"), writer(writer), place(place), original(place.parent->getChild(place.index)),
      copy(copy) {}

// The child held at the place while it is out keeps the slot's values:
// the place carries them back in.
void SingleUserCommand::put(osg::Node* child) {
  writer->writeRemovedChild(place);
  writer->writeAddedChild(place, child);
}

void SingleUserCommand::undo() {
  put(original.get());
}

void SingleUserCommand::redo() {
  put(copy.get());
}
