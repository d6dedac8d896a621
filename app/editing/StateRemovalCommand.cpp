/*
 * Takes away a node's state set on redo and attaches the same one again on undo.
 */
#include "editing/StateRemovalCommand.h"
#include "document/SceneDocument.h"

using namespace FX;

FXIMPLEMENT(StateRemovalCommand, EditCommand, NULL, 0)

StateRemovalCommand::StateRemovalCommand() : document(NULL) {}

// To be built before the removal, as it reads the set from owner here.
StateRemovalCommand::StateRemovalCommand(SceneDocument* document, osg::Node* owner)
    : EditCommand("Remove State"), document(document), owner(owner), stateSet(owner->getStateSet()) {}

void StateRemovalCommand::undo() {
  document->attachState(owner.get(), stateSet.get());
}

void StateRemovalCommand::redo() {
  document->attachState(owner.get(), NULL);
}
