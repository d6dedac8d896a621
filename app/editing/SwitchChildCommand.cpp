/*
 * Writes one child's value in a switch through the writer: on for redo, its opposite for undo.
 */
#include "editing/SwitchChildCommand.h"
#include "document/SceneWriter.h"

using namespace FX;

FXIMPLEMENT(SwitchChildCommand, EditCommand, NULL, 0)

SwitchChildCommand::SwitchChildCommand() : writer(NULL), index(0), on(false) {}

SwitchChildCommand::SwitchChildCommand(SceneWriter* writer, osg::Switch* switchNode, unsigned int index, bool on)
    : EditCommand(on ? "Switch On" : "Switch Off"), writer(writer), switchNode(switchNode), index(index), on(on) {}

// No earlier value is stored, so this restores the child only if it stood at !on before the edit.
void SwitchChildCommand::undo() {
  writer->writeSwitchValue(switchNode.get(), index, !on);
}

void SwitchChildCommand::redo() {
  writer->writeSwitchValue(switchNode.get(), index, on);
}
