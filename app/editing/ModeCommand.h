#ifndef MODECOMMAND_H
#define MODECOMMAND_H

#include <osg/Node>
#include <osg/StateSet>

#include "document/EditCommand.h"
#include "document/ModeValue.h"

class SceneWriter;

/// A mode of an object's own render state turned on, off or back to what
/// the object inherits. An object without a state set gets one for the
/// edit, and loses it again on undo.
class ModeCommand : public EditCommand {
  FXDECLARE(ModeCommand)
private:
  SceneWriter*                writer;       // writes the mode and tells who shows it
  osg::ref_ptr<osg::Node>     owner;        // whose state it is
  osg::ref_ptr<osg::StateSet> stateSet;     // the state set edited
  bool                        madeState;    // the owner had no state set before the edit
  int                         unit;         // texture unit of a texture mode, else -1
  osg::StateAttribute::GLMode mode;
  ModeValue                   before;
  ModeValue                   after;
protected:
  ModeCommand();
private:
  ModeCommand(const ModeCommand&);
  ModeCommand& operator=(const ModeCommand&);
public:
  /// The mode of stateSet, owner's state set (made for the edit when
  /// madeState), going from before to after.
  ModeCommand(SceneWriter* writer, osg::Node* owner, osg::StateSet* stateSet, bool madeState, int unit,
              osg::StateAttribute::GLMode mode, const ModeValue& before, const ModeValue& after);

  /// Give the mode its value before the edit back; a state set made for the
  /// edit goes again.
  virtual void undo();

  /// Give the mode the edited value again.
  virtual void redo();

  virtual FX::FXuint size() const { return sizeof(*this); }

  virtual bool changesDocument() const { return true; }
};

#endif
