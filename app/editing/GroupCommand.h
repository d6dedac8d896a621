#ifndef GROUPCOMMAND_H
#define GROUPCOMMAND_H

#include <osg/Group>

#include "document/ChildPlace.h"
#include "document/EditCommand.h"

class SceneWriter;

/// A node put under a new group (a plain group, or a transform that lets
/// it be moved) that takes its place: the same parent, position and the
/// values the parent kept for the node (switch value, LOD range, file
/// name). The scene's root gets the new group as the root above it. Undo
/// puts the node back where the group was.
class GroupCommand : public EditCommand {
  FXDECLARE(GroupCommand)
private:
  SceneWriter*             writer;     // puts the group in and tells who shows it
  ChildPlace               place;      // where the node was, unless it is the root
  bool                     atRoot;     // the node is the scene's root
  osg::ref_ptr<osg::Group> wrapper;    // the new group
protected:
  GroupCommand();
private:
  GroupCommand(const GroupCommand&);
  GroupCommand& operator=(const GroupCommand&);
public:
  /// Putting the node at place under wrapper, a group of no children and
  /// no parents; the step named by action.
  GroupCommand(SceneWriter* writer, const char* action, const ChildPlace& place, osg::Group* wrapper);

  /// Putting the scene's root under wrapper.
  GroupCommand(SceneWriter* writer, const char* action, osg::Group* wrapper);

  /// The node goes back to the group's place.
  virtual void undo();

  /// The group takes the node's place again.
  virtual void redo();

  virtual FX::FXuint size() const { return sizeof(*this); }

  virtual bool changesDocument() const { return true; }
};

#endif
