#ifndef SEQUENCECOMMAND_H
#define SEQUENCECOMMAND_H

#include <vector>

#include "document/EditCommand.h"

/// Several steps that the user took as one, such as deleting every selected
/// row: undo takes them back last first, redo does them again in order.
/// Each step was made for the scene as the steps before it left it.
class SequenceCommand : public EditCommand {
  FXDECLARE(SequenceCommand)
private:
  std::vector<EditCommand*> steps;   // owned, in the order they were done
protected:
  SequenceCommand();
private:
  SequenceCommand(const SequenceCommand&);
  SequenceCommand& operator=(const SequenceCommand&);
public:
  /// No steps yet; the whole named by action.
  explicit SequenceCommand(const char* action);

  /// Take a step that has been done, after the others.
  void append(EditCommand* step) { steps.push_back(step); }

  virtual void undo();

  virtual void redo();

  virtual FX::FXuint size() const;

  virtual bool changesDocument() const;

  virtual ~SequenceCommand();
};

#endif
