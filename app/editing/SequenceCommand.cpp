#include "editing/SequenceCommand.h"

using namespace FX;

FXIMPLEMENT(SequenceCommand, EditCommand, NULL, 0)

SequenceCommand::SequenceCommand() {}

SequenceCommand::SequenceCommand(const char* action, const Maker& make) : EditCommand(action), make(make) {}

void SequenceCommand::undo() {
  for (std::vector<EditCommand*>::reverse_iterator step = steps.rbegin(); step != steps.rend(); ++step) (*step)->undo();
}

// The maker may hold references to what only lives while the step is
// first taken: it is dropped once it has run.
void SequenceCommand::redo() {
  if (make) {
    Maker making;
    making.swap(make);
    making(*this);
    return;
  }
  for (EditCommand* step : steps) step->redo();
}

FXuint SequenceCommand::size() const {
  FXuint total = sizeof(*this) + static_cast<FXuint>(steps.capacity() * sizeof(EditCommand*));
  for (const EditCommand* step : steps) total += step->size();
  return total;
}


SequenceCommand::~SequenceCommand() {
  for (EditCommand* step : steps) delete step;
}
