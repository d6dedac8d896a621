#ifndef REORDERCOMMAND_H
#define REORDERCOMMAND_H

#include <osg/Node>

#include "document/EditCommand.h"
#include "document/ChildPlace.h"

class SceneWriter;

/// A child put at another position: among its siblings (Move Up, Move
/// Down, a drop on the edge of a sibling's row) or among the children of
/// another parent (a drop on the edge of a row there). What the old parent
/// kept for it goes with it, as far as the new parent keeps such values.
class ReorderCommand : public EditCommand {
  FXDECLARE(ReorderCommand)
private:
  SceneWriter*            writer;  // moves the child and tells who shows it
  osg::ref_ptr<osg::Node> child;     // the moved node or drawable
  ChildPlace              from;      // where it was
  ChildPlace              to;        // where it is after the step
protected:
  ReorderCommand();
private:
  ReorderCommand(const ReorderCommand&);
  ReorderCommand& operator=(const ReorderCommand&);
  ReorderCommand(SceneWriter* writer, const char* action, const ChildPlace& from, const ChildPlace& to);
public:
  /// The step that takes the child at from to index among the children of
  /// parent, counted as they are once it has left from; named by action.
  /// NULL when that is where it is.
  static ReorderCommand* placing(SceneWriter* writer, const char* action, const ChildPlace& from,
                                 osg::Group* parent, unsigned int index);

  /// Put the child back where it was.
  virtual void undo();

  /// Move it again.
  virtual void redo();

  virtual FX::FXuint size() const { return sizeof(*this); }

  virtual bool changesDocument() const { return true; }
};

#endif
