#ifndef SEQUENCECOMMAND_H
#define SEQUENCECOMMAND_H

#include <functional>
#include <vector>

#include "document/EditCommand.h"

/// Several edits of the scene that the user took as one, such as deleting
/// every selected row: undo takes them back last first, redo does them again in order.
/// The first time it is done it makes its steps, each for the scene as the
/// steps before it left it and done as it is made.
class SequenceCommand : public EditCommand {
  FXDECLARE(SequenceCommand)
public:
  /// Makes the steps, doing each and appending it.
  typedef std::function<void(SequenceCommand&)> Maker;
private:
  std::vector<EditCommand*> steps;   // owned, in the order they were done
  Maker                     make;    // until the first redo
protected:
  SequenceCommand();
private:
  SequenceCommand(const SequenceCommand&);
  SequenceCommand& operator=(const SequenceCommand&);
public:
  /// The steps that make makes, the whole named by action.
  SequenceCommand(const char* action, const Maker& make);

  /// Take a step that has been done, after the others.
  void append(EditCommand* step) { steps.push_back(step); }

  /// Undo the steps, the last first.
  virtual void undo();

  /// Make the steps, or do them again in order.
  virtual void redo();

  virtual FX::FXuint size() const;

  /// Asked before the first redo has made the steps: they are edits of
  /// the scene.
  virtual bool changesDocument() const { return true; }

  virtual ~SequenceCommand();
};

#endif
