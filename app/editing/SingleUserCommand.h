#ifndef SINGLEUSERCOMMAND_H
#define SINGLEUSERCOMMAND_H

#include <osg/Node>

#include "document/ChildPlace.h"
#include "document/EditCommand.h"

class SceneWriter;

/// A shared node or drawable replaced at one of its places by a copy of its
/// own, so that edits there change that place only; its other places keep
/// the original. The place keeps what its parent holds for it (a switch
/// value, a LOD's range). Undo puts the original back.
class SingleUserCommand : public EditCommand {
  FXDECLARE(SingleUserCommand)
private:
  SceneWriter*            writer;     // swaps the children and tells who shows them
  ChildPlace              place;      // the place that gets the copy
  osg::ref_ptr<osg::Node> original;   // the shared object
  osg::ref_ptr<osg::Node> copy;       // the place's own
protected:
  SingleUserCommand();
private:
  SingleUserCommand(const SingleUserCommand&);
  SingleUserCommand& operator=(const SingleUserCommand&);
  void put(osg::Node* child);
public:
  /// Giving the place copy instead of the child it holds.
  SingleUserCommand(SceneWriter* writer, const ChildPlace& place, osg::Node* copy);

  /// Put the shared object back.
  virtual void undo();

  /// Put the copy in again.
  virtual void redo();

  virtual FX::FXuint size() const { return sizeof(*this); }

  virtual bool changesDocument() const { return true; }
};

#endif
