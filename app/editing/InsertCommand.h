#ifndef INSERTCOMMAND_H
#define INSERTCOMMAND_H

#include <osg/Node>

#include "document/ChildPlace.h"
#include "document/EditCommand.h"

class SceneWriter;

/// A node or drawable new to the scene put into a place: a copy beside its
/// original, or a scene read from another file. Undo takes it out again;
/// the step keeps it for the redo.
class InsertCommand : public EditCommand {
  FXDECLARE(InsertCommand)
private:
  SceneWriter*            writer;     // puts the object in and tells who shows it
  ChildPlace              place;      // where it goes
  osg::ref_ptr<osg::Node> child;      // the new node or drawable
protected:
  InsertCommand();
private:
  InsertCommand(const InsertCommand&);
  InsertCommand& operator=(const InsertCommand&);
public:
  /// Putting child into place, the step named by action.
  InsertCommand(SceneWriter* writer, const char* action, const ChildPlace& place, osg::Node* child);

  /// Take the object out.
  virtual void undo();

  /// Put it in again.
  virtual void redo();

  virtual FX::FXuint size() const { return sizeof(*this); }

  virtual bool changesDocument() const { return true; }
};

#endif
