#include "ViewLayoutCommand.h"

using namespace FX;

FXIMPLEMENT(ViewLayoutCommand, EditCommand, NULL, 0)

ViewLayoutCommand::ViewLayoutCommand() : viewer(NULL) {}

ViewLayoutCommand::ViewLayoutCommand(const char* action, tarnix::FXOSGCompositeViewer* viewer,
                                     const ViewLayout& before, const ViewLayout& after)
    : EditCommand(action), viewer(viewer), before(before), after(after) {}

void ViewLayoutCommand::undo() {
  restoreViewLayout(viewer, before);
}

void ViewLayoutCommand::redo() {
  restoreViewLayout(viewer, after);
}

FXuint ViewLayoutCommand::size() const {
  return static_cast<FXuint>(sizeof(*this) + (before.capacity() + after.capacity()) * sizeof(ViewState));
}
