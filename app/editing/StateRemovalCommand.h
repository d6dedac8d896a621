#ifndef STATEREMOVALCOMMAND_H
#define STATEREMOVALCOMMAND_H

#include <osg/Node>
#include <osg/StateSet>

#include "document/EditCommand.h"

class SceneWriter;

/// An object's whole render state of its own taken away: it draws with
/// what it inherits.
class StateRemovalCommand : public EditCommand {
  FXDECLARE(StateRemovalCommand)
private:
  SceneWriter*                writer;     // takes the state set away and tells who shows it
  osg::ref_ptr<osg::Node>     owner;      // whose state it was
  osg::ref_ptr<osg::StateSet> stateSet;   // the state set taken away, kept for undo
protected:
  StateRemovalCommand();
private:
  StateRemovalCommand(const StateRemovalCommand&);
  StateRemovalCommand& operator=(const StateRemovalCommand&);
public:
  /// Taking owner's state set away.
  StateRemovalCommand(SceneWriter* writer, osg::Node* owner);

  /// Give the owner its state set back.
  virtual void undo();

  /// Take it away again.
  virtual void redo();

  virtual FX::FXuint size() const { return sizeof(*this); }

  virtual bool changesDocument() const { return true; }
};

#endif
