#ifndef SWITCHCHILDCOMMAND_H
#define SWITCHCHILDCOMMAND_H

#include <osg/Switch>

#include "document/EditCommand.h"

class SceneWriter;

/// One child of a switch turned on or off, from the switch panel's list.
class SwitchChildCommand : public EditCommand {
  FXDECLARE(SwitchChildCommand)
private:
  SceneWriter*              writer;      // switches the child and tells who shows it
  osg::ref_ptr<osg::Switch> switchNode;  // whose child it is
  unsigned int              index;       // the child's position in the switch
  bool                      on;          // whether the edit turned it on
protected:
  SwitchChildCommand();
private:
  SwitchChildCommand(const SwitchChildCommand&);
  SwitchChildCommand& operator=(const SwitchChildCommand&);
public:
  /// Turning the child at index of switchNode on, or off.
  SwitchChildCommand(SceneWriter* writer, osg::Switch* switchNode, unsigned int index, bool on);

  /// Give the child its value before the edit back.
  virtual void undo();

  /// Switch the child again.
  virtual void redo();

  virtual FX::FXuint size() const { return sizeof(*this); }

  virtual bool changesDocument() const { return true; }
};

#endif
