#ifndef TEXTUREUNITCOMMAND_H
#define TEXTUREUNITCOMMAND_H

#include <osg/Node>

#include "document/EditCommand.h"
#include "document/TextureUnit.h"

class SceneWriter;

/// One texture unit taken out of an object's own state, with its texture,
/// its other attributes and its modes.
class TextureUnitCommand : public EditCommand {
  FXDECLARE(TextureUnitCommand)
private:
  SceneWriter*                writer;     // changes the unit and tells who shows it
  osg::ref_ptr<osg::Node>     owner;      // whose state it is
  osg::ref_ptr<osg::StateSet> stateSet;   // the owner's state set
  unsigned int                unit;
  TextureUnit                 removed;    // what the unit held
protected:
  TextureUnitCommand();
private:
  TextureUnitCommand(const TextureUnitCommand&);
  TextureUnitCommand& operator=(const TextureUnitCommand&);
public:
  /// Emptying the unit of owner's state set.
  TextureUnitCommand(SceneWriter* writer, osg::Node* owner, unsigned int unit);

  /// Put what the unit held back.
  virtual void undo();

  /// Empty the unit again.
  virtual void redo();

  virtual FX::FXuint size() const { return sizeof(*this); }

  virtual bool changesDocument() const { return true; }
};

#endif
