#ifndef SHARESTATECOMMAND_H
#define SHARESTATECOMMAND_H

#include <osg/Node>
#include <osg/StateSet>
#include <vector>

#include "document/EditCommand.h"

class SceneWriter;

/// Nodes or drawables given a state set equal to their own, which others
/// have already, in its place: the renderer then sorts and applies one
/// state set for all of them. Undo gives each its own back.
class ShareStateCommand : public EditCommand {
  FXDECLARE(ShareStateCommand)
public:
  /// One owner and the state set it is to share.
  struct Sharing {
    osg::ref_ptr<osg::Node>     owner;
    osg::ref_ptr<osg::StateSet> shared;
  };
private:
  struct Change {
    Sharing                     sharing;
    osg::ref_ptr<osg::StateSet> before;  // the owner's own state set
  };
  SceneWriter*        writer;    // gives the owners their state sets and tells who shows them
  std::vector<Change> changes;
protected:
  ShareStateCommand();
private:
  ShareStateCommand(const ShareStateCommand&);
  ShareStateCommand& operator=(const ShareStateCommand&);
  ShareStateCommand(SceneWriter* writer, std::vector<Change>& changes);
public:
  /// The step that gives each owner its shared state set, or NULL when
  /// each has it already.
  static ShareStateCommand* share(SceneWriter* writer, const std::vector<Sharing>& sharings);

  /// Give every owner its own state set back.
  virtual void undo();

  /// Give them the shared ones again.
  virtual void redo();

  virtual FX::FXuint size() const { return sizeof(*this) + changes.size() * sizeof(Change); }

  virtual bool changesDocument() const { return true; }
};

#endif
