/*
 * Undoes and redoes a view change by having the document show one of two complete layouts, so
 * neither direction has to work out which views differ.
 */
#include "ViewLayoutCommand.h"
#include "SceneDocument.h"

using namespace FX;

FXIMPLEMENT(ViewLayoutCommand, EditCommand, NULL, 0)

ViewLayoutCommand::ViewLayoutCommand() : document(NULL) {}

ViewLayoutCommand::ViewLayoutCommand(SceneDocument* document, const char* action, const ViewLayout& before,
                                     const ViewLayout& after)
    : EditCommand(action), document(document), before(before), after(after) {}

void ViewLayoutCommand::undo() {
  document->showViewLayout(before);
}

void ViewLayoutCommand::redo() {
  document->showViewLayout(after);
}

FXuint ViewLayoutCommand::size() const {
  // Reserved slots count as well as used ones.
  return static_cast<FXuint>(sizeof(*this) + (before.capacity() + after.capacity()) * sizeof(ViewState));
}
