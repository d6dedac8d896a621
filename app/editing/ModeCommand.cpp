#include "editing/ModeCommand.h"
#include "document/SceneWriter.h"

using namespace FX;

FXIMPLEMENT(ModeCommand, EditCommand, NULL, 0)

namespace {
const char* actionOf(const ModeValue& after) {
  if (after.inherited) return "Inherit Mode";
  return (after.value & osg::StateAttribute::ON) ? "Mode On" : "Mode Off";
}
}

ModeCommand::ModeCommand() : writer(NULL), madeState(false), unit(-1), mode(0), before(), after() {}

ModeCommand::ModeCommand(SceneWriter* writer, osg::Node* owner, osg::StateSet* stateSet, bool madeState, int unit,
                         osg::StateAttribute::GLMode mode, const ModeValue& before, const ModeValue& after)
    : EditCommand(actionOf(after)), writer(writer), owner(owner), stateSet(stateSet), madeState(madeState),
      unit(unit), mode(mode), before(before), after(after) {}

// A state set made for the edit leaves with the value it was given, which
// is the one a redo brings back with it.
void ModeCommand::undo() {
  if (madeState)
    writer->writeStateSet(owner.get(), NULL);
  else
    writer->writeMode(owner.get(), stateSet.get(), unit, mode, before);
}

void ModeCommand::redo() {
  if (madeState)
    writer->writeStateSet(owner.get(), stateSet.get());
  else
    writer->writeMode(owner.get(), stateSet.get(), unit, mode, after);
}
