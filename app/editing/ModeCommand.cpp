#include "editing/ModeCommand.h"
#include "document/SceneDocument.h"

using namespace FX;

FXIMPLEMENT(ModeCommand, EditCommand, NULL, 0)

namespace {
const char* actionOf(const ModeValue& after) {
  if (after.inherited) return "Inherit Mode";
  return (after.value & osg::StateAttribute::ON) ? "Mode On" : "Mode Off";
}
}

ModeCommand::ModeCommand() : document(NULL), madeState(false), unit(-1), mode(0), before(), after() {}

ModeCommand::ModeCommand(SceneDocument* document, osg::Node* owner, osg::StateSet* stateSet, bool madeState, int unit,
                         osg::StateAttribute::GLMode mode, const ModeValue& before, const ModeValue& after)
    : EditCommand(actionOf(after)), document(document), owner(owner), stateSet(stateSet), madeState(madeState),
      unit(unit), mode(mode), before(before), after(after) {}

// A state set made for the edit leaves with the value it was given, which
// is the one a redo brings back with it.
void ModeCommand::undo() {
  if (madeState)
    document->attachState(owner.get(), NULL);
  else
    document->writeMode(owner.get(), stateSet.get(), unit, mode, before);
}

void ModeCommand::redo() {
  if (madeState)
    document->attachState(owner.get(), stateSet.get());
  else
    document->writeMode(owner.get(), stateSet.get(), unit, mode, after);
}
