#ifndef REPARENTCOMMAND_H
#define REPARENTCOMMAND_H

#include <osg/Group>
#include <vector>

#include "document/ChildPlace.h"
#include "document/EditCommand.h"

class SceneWriter;

/// A scene object dropped on a new parent: a child moved from one group
/// (or geode) to the end of another, or the scene re-rooted at a group
/// inside it. The child's switch value, LOD range or file name go with it
/// to a parent of the same kind. Undo puts everything back in its old
/// place: the same parent, the same position among the siblings, the same
/// values there.
class ReparentCommand : public EditCommand {
  FXDECLARE(ReparentCommand)
private:
  SceneWriter*              writer;       // moves the objects and tells who shows them
  osg::ref_ptr<osg::Node>   child;        // the moved object; the old root when re-rooting
  ChildPlace                from;         // where a moved child was
  ChildPlace                to;           // where it went
  osg::ref_ptr<osg::Group>  newRoot;      // the group that became the root, or NULL for a move
  std::vector<ChildPlace>   rootPlaces;   // where the new root sat, in the order it was taken out
protected:
  ReparentCommand();
private:
  ReparentCommand(SceneWriter* writer, osg::Node* child);
  ReparentCommand(const ReparentCommand&);
  ReparentCommand& operator=(const ReparentCommand&);
public:
  /// Moving child from its first place in oldParent to the end of newParent.
  static ReparentCommand* moving(SceneWriter* writer, osg::Node* child, osg::Group* oldParent,
                                 osg::Group* newParent);

  /// Making newRoot, a group inside the scene below oldRoot, the root, with
  /// the old root as its last child.
  static ReparentCommand* rerooting(SceneWriter* writer, osg::Node* oldRoot, osg::Group* newRoot);

  /// Put the object back where it was.
  virtual void undo();

  /// Move the object again.
  virtual void redo();

  virtual FX::FXuint size() const;

  virtual bool changesDocument() const { return true; }
};

#endif
