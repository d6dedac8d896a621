#ifndef SHADERSOURCECOMMAND_H
#define SHADERSOURCECOMMAND_H

#include <osg/Node>
#include <osg/Shader>
#include <string>

#include "document/EditCommand.h"

class SceneWriter;

/// A shader given a new source. The shader may be shared: every program
/// that holds it is relinked with it. A source that does not compile is a
/// step like any other, so that its author can go on from it, and undo
/// gives back the source the shader had.
class ShaderSourceCommand : public EditCommand {
  FXDECLARE(ShaderSourceCommand)
private:
  SceneWriter*              writer;   // writes the source and tells who shows it
  osg::ref_ptr<osg::Node>   owner;    // the object whose state the edit was made from
  osg::ref_ptr<osg::Shader> shader;
  std::string               before;
  std::string               after;
protected:
  ShaderSourceCommand();
private:
  ShaderSourceCommand(const ShaderSourceCommand&);
  ShaderSourceCommand& operator=(const ShaderSourceCommand&);
  ShaderSourceCommand(SceneWriter* writer, osg::Node* owner, osg::Shader* shader, const std::string& source);
public:
  /// Why a shader cannot take the source, or "" when it can: its text goes
  /// to the driver as a C string, which a NUL would cut short.
  static std::string refusalOf(const std::string& source);

  /// The step that gives the shader, seen in owner's render state, the
  /// source; NULL when the source is refused or is the one it has.
  static ShaderSourceCommand* change(SceneWriter* writer, osg::Node* owner, osg::Shader* shader,
                                     const std::string& source);

  /// Give the shader its source before the edit back.
  virtual void undo();

  /// Give it the edited source again.
  virtual void redo();

  virtual FX::FXuint size() const;

  virtual bool changesDocument() const { return true; }
};

#endif
