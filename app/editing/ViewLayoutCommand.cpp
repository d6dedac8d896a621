/*
 * Swaps the document's views between two complete layouts. The command holds both, so undo and
 * redo need not work out what differs between them.
 */
#include "editing/ViewLayoutCommand.h"
#include "document/SceneWriter.h"

using namespace FX;

FXIMPLEMENT(ViewLayoutCommand, EditCommand, NULL, 0)

ViewLayoutCommand::ViewLayoutCommand() : writer(NULL) {}

ViewLayoutCommand::ViewLayoutCommand(SceneWriter* writer, const char* action, const ViewLayout& before,
                                     const ViewLayout& after)
    : EditCommand(action), writer(writer), before(before), after(after) {}

void ViewLayoutCommand::undo() {
  writer->writeViewLayout(before);
}

void ViewLayoutCommand::redo() {
  writer->writeViewLayout(after);
}

FXuint ViewLayoutCommand::size() const {
  // Counts the reserved slots of both layouts, not just the filled ones.
  return static_cast<FXuint>(sizeof(*this) + (before.capacity() + after.capacity()) * sizeof(ViewState));
}
