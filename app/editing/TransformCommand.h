#ifndef TRANSFORMCOMMAND_H
#define TRANSFORMCOMMAND_H

#include <osg/Transform>

#include "document/EditCommand.h"
#include "document/TransformValue.h"

class SceneWriter;

/// A new translation, rotation or scale of a transform, from one field of
/// a transform panel.
class TransformCommand : public EditCommand {
  FXDECLARE(TransformCommand)
private:
  SceneWriter*                 writer;     // sets the transform and tells who shows it
  osg::ref_ptr<osg::Transform> transform;  // the edited transform
  TransformValue               before;     // what it held before the edit
  TransformValue               after;      // and after it
protected:
  TransformCommand();
private:
  TransformCommand(const TransformCommand&);
  TransformCommand& operator=(const TransformCommand&);
public:
  /// Giving transform the value after; its current value is the one before.
  TransformCommand(SceneWriter* writer, osg::Transform* transform, const TransformValue& after);

  /// Give the transform its value before the edit back.
  virtual void undo();

  /// Give it the edited value again.
  virtual void redo();

  virtual FX::FXuint size() const { return sizeof(*this); }

  virtual bool changesDocument() const { return true; }
};

#endif
