#ifndef TRANSFORMDRAGCOMMAND_H
#define TRANSFORMDRAGCOMMAND_H

#include <osg/Transform>

#include "document/EditCommand.h"
#include "document/TransformValue.h"

class SceneWriter;

/// What one drag of a handle in the views did to a transform: the drag
/// has moved it already, so the step only keeps where it started.
class TransformDragCommand : public EditCommand {
  FXDECLARE(TransformDragCommand)
private:
  SceneWriter*                 writer;   // sets the transform and tells who shows it
  osg::ref_ptr<osg::Transform> transform;  // the dragged transform
  TransformValue               before;     // what it held when the drag started
  TransformValue               after;      // what it holds since the drag ended
protected:
  TransformDragCommand();
private:
  TransformDragCommand(const TransformDragCommand&);
  TransformDragCommand& operator=(const TransformDragCommand&);
  TransformDragCommand(SceneWriter* writer, osg::Transform* transform, const TransformValue& before,
                       const char* action);
public:
  /// The step of a drag that took transform from before to the value it
  /// holds now, named by action ("Move", "Rotate", "Scale"); NULL when the
  /// drag ended where it started.
  static TransformDragCommand* ended(SceneWriter* writer, osg::Transform* transform,
                                     const TransformValue& before, const char* action);

  /// Give the transform the value it had before the drag.
  virtual void undo();

  /// Give it the value the drag left again.
  virtual void redo();

  virtual FX::FXuint size() const { return sizeof(*this); }

  virtual bool changesDocument() const { return true; }
};

#endif
