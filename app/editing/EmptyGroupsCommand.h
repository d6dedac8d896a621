#ifndef EMPTYGROUPSCOMMAND_H
#define EMPTYGROUPSCOMMAND_H

#include <osg/Group>
#include <vector>

#include "document/EditCommand.h"
#include "document/ChildPlace.h"

class SceneWriter;

/// Groups without children taken out of every parent they have; undo puts
/// each back into every place it had, with what the parent kept for it.
class EmptyGroupsCommand : public EditCommand {
  FXDECLARE(EmptyGroupsCommand)
private:
  struct Taken {
    ChildPlace              place;
    osg::ref_ptr<osg::Node> group;
  };
  SceneWriter*                        writer;    // takes the groups out and tells who shows them
  std::vector<osg::ref_ptr<osg::Group>> groups;  // what goes
  std::vector<Taken>                  taken;     // the places they left, in the order they left them
protected:
  EmptyGroupsCommand();
private:
  EmptyGroupsCommand(const EmptyGroupsCommand&);
  EmptyGroupsCommand& operator=(const EmptyGroupsCommand&);
  EmptyGroupsCommand(SceneWriter* writer, const std::vector<osg::ref_ptr<osg::Group>>& groups);
public:
  /// The step that removes the groups, or NULL when none of them is empty
  /// and under a parent.
  static EmptyGroupsCommand* remove(SceneWriter* writer, const std::vector<osg::Group*>& groups);

  /// Put every group back into the places it left.
  virtual void undo();

  /// Take the groups out of their parents again.
  virtual void redo();

  virtual FX::FXuint size() const { return sizeof(*this) + taken.size() * sizeof(Taken); }

  virtual bool changesDocument() const { return true; }
};

#endif
