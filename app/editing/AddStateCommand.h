#ifndef ADDSTATECOMMAND_H
#define ADDSTATECOMMAND_H

#include <osg/Node>
#include <osg/StateSet>
#include <string>

#include "document/EditCommand.h"
#include "document/StateAddition.h"

class SceneWriter;

/// An attribute or a uniform added to an object's own render state, with
/// the modes it turns on. An object without a state set gets one for the
/// edit, and loses it again on undo.
class AddStateCommand : public EditCommand {
  FXDECLARE(AddStateCommand)
private:
  SceneWriter*                writer;      // writes the state and tells who shows it
  osg::ref_ptr<osg::Node>     owner;       // whose state it is
  osg::ref_ptr<osg::StateSet> stateSet;    // the owner's state set, or the one made for the edit
  bool                        madeState;   // the owner had no state set before the edit
  StateAddition               before;      // the addition with the modes' values before it
  StateAddition               after;       // and with its own
protected:
  AddStateCommand();
private:
  AddStateCommand(const AddStateCommand&);
  AddStateCommand& operator=(const AddStateCommand&);
  AddStateCommand(SceneWriter* writer, const char* action, osg::Node* owner, const StateAddition& addition);
public:
  /// The step named by action that puts the addition into owner's own
  /// state, or NULL with the reason in refusal when the state holds what
  /// the addition would replace.
  static AddStateCommand* add(SceneWriter* writer, const char* action, osg::Node* owner,
                              const StateAddition& addition, std::string& refusal);

  /// Take the addition out and give the modes their values back; a state
  /// set made for the edit goes again.
  virtual void undo();

  /// Put the addition in again.
  virtual void redo();

  /// The step and the pixels of an added texture's images.
  virtual FX::FXuint size() const;

  virtual bool changesDocument() const { return true; }
};

#endif
