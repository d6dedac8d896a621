#include "editing/SequenceCommand.h"

using namespace FX;

FXIMPLEMENT(SequenceCommand, EditCommand, NULL, 0)

SequenceCommand::SequenceCommand() {}

SequenceCommand::SequenceCommand(const char* action) : EditCommand(action) {}

void SequenceCommand::undo() {
  for (std::vector<EditCommand*>::reverse_iterator step = steps.rbegin(); step != steps.rend(); ++step) (*step)->undo();
}

void SequenceCommand::redo() {
  for (EditCommand* step : steps) step->redo();
}

FXuint SequenceCommand::size() const {
  FXuint total = sizeof(*this) + static_cast<FXuint>(steps.capacity() * sizeof(EditCommand*));
  for (const EditCommand* step : steps) total += step->size();
  return total;
}

bool SequenceCommand::changesDocument() const {
  for (const EditCommand* step : steps)
    if (step->changesDocument()) return true;
  return false;
}

SequenceCommand::~SequenceCommand() {
  for (EditCommand* step : steps) delete step;
}
