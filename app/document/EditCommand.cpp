/*
 * Names an undo step for the menu by putting "Undo " or "Redo " before its action text.
 */
#include "document/EditCommand.h"

using namespace FX;

FXIMPLEMENT_ABSTRACT(EditCommand, FXCommand, NULL, 0)

EditCommand::EditCommand() : versionBefore(0), versionAfter(0), action("") {}

// Only the pointer is kept, so the text must outlive the step, as a string literal does.
EditCommand::EditCommand(const char* action) : versionBefore(0), versionAfter(0), action(action) {}

FXString EditCommand::undoName() const {
  return FXString("Undo ") + action;
}

FXString EditCommand::redoName() const {
  return FXString("Redo ") + action;
}
