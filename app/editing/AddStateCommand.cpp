/*
 * An undoable step that adds render state to a node in one of two ways. A node without a state set
 * gets a new one that already holds the addition, and undo and redo swap that set out and in
 * whole. Otherwise the node's own set stays, and the addition is taken out with before and put in
 * with after. Construction leaves the scene as it is; redo makes the change.
 */
#include "editing/AddStateCommand.h"
#include "document/SceneWriter.h"
#include "editing/NewState.h"

#include <osg/Texture>

using namespace FX;

FXIMPLEMENT(AddStateCommand, EditCommand, NULL, 0)

AddStateCommand::AddStateCommand() : writer(NULL), madeState(false) {}

// A state set made for the edit holds the addition before it joins the
// scene, and keeps it while it is away: it needs no values from before.
AddStateCommand::AddStateCommand(SceneWriter* writer, const char* action, osg::Node* owner,
                                 const StateAddition& addition)
    : EditCommand(action), writer(writer), owner(owner), stateSet(owner->getStateSet()), madeState(!stateSet),
      after(addition) {
  if (madeState) {
    stateSet = new osg::StateSet;
    putAddition(*stateSet, addition);
  } else {
    // Has to be read before redo writes anything, while the set still has its old mode values and
    // list lengths.
    before = asBefore(*stateSet, addition);
  }
}

AddStateCommand* AddStateCommand::add(SceneWriter* writer, const char* action, osg::Node* owner,
                                      const StateAddition& addition, std::string& refusal) {
  refusal = additionRefusal(owner->getStateSet(), addition);
  return refusal.empty() ? new AddStateCommand(writer, action, owner, addition) : NULL;
}

// The same attribute and uniform are in before and after, so undo knows what to remove; only mode
// values and list lengths can differ.
void AddStateCommand::undo() {
  if (madeState)
    writer->writeStateSet(owner.get(), NULL);
  else
    writer->writeStateAddition(owner.get(), stateSet.get(), before, false);
}

void AddStateCommand::redo() {
  if (madeState)
    writer->writeStateSet(owner.get(), stateSet.get());
  else
    writer->writeStateAddition(owner.get(), stateSet.get(), after, true);
}

// Images count because the step's reference to the texture keeps them in memory even while the
// edit is undone.
FXuint AddStateCommand::size() const {
  const osg::Texture* texture = after.attribute.valid() ? after.attribute->asTexture() : NULL;
  FXuint bytes = sizeof(*this);
  for (unsigned int i = 0; texture && i < texture->getNumImages(); ++i)
    if (const osg::Image* image = texture->getImage(i)) bytes += image->getTotalSizeInBytes();
  return bytes;
}
