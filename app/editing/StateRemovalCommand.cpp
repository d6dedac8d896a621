/*
 * Detaches an owner's state set through the writer. The constructor captures the set, so it must
 * run before redo; the reference held keeps it alive for undo.
 */
#include "editing/StateRemovalCommand.h"
#include "document/SceneWriter.h"

using namespace FX;

FXIMPLEMENT(StateRemovalCommand, EditCommand, NULL, 0)

StateRemovalCommand::StateRemovalCommand() : writer(NULL) {}

StateRemovalCommand::StateRemovalCommand(SceneWriter* writer, osg::Node* owner)
    : EditCommand("Remove State"), writer(writer), owner(owner), stateSet(owner->getStateSet()) {}

void StateRemovalCommand::undo() {
  writer->writeStateSet(owner.get(), stateSet.get());
}

void StateRemovalCommand::redo() {
  writer->writeStateSet(owner.get(), NULL);
}
