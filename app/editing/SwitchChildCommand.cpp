/*
 * Sets one child of a switch to the stored value on redo and to its opposite on undo.
 */
#include "editing/SwitchChildCommand.h"
#include "document/SceneDocument.h"

using namespace FX;

FXIMPLEMENT(SwitchChildCommand, EditCommand, NULL, 0)

SwitchChildCommand::SwitchChildCommand() : document(NULL), index(0), on(false) {}

SwitchChildCommand::SwitchChildCommand(SceneDocument* document, osg::Switch* switchNode, unsigned int index, bool on)
    : EditCommand(on ? "Switch On" : "Switch Off"), document(document), switchNode(switchNode), index(index), on(on) {}

// Restores the old value only if the edit changed it: no earlier value is stored, on is just
// inverted.
void SwitchChildCommand::undo() {
  document->setChildOn(switchNode.get(), index, !on);
}

void SwitchChildCommand::redo() {
  document->setChildOn(switchNode.get(), index, on);
}
