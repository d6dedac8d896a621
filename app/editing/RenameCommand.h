#ifndef RENAMECOMMAND_H
#define RENAMECOMMAND_H

#include <osg/Object>
#include <string>

#include "document/EditCommand.h"

class SceneWriter;

/// A new name for a scene object, from one of the panels' name fields.
class RenameCommand : public EditCommand {
  FXDECLARE(RenameCommand)
private:
  SceneWriter*              writer;    // renames the object and tells who shows it
  osg::ref_ptr<osg::Object> object;    // the renamed object
  std::string               oldName;   // its name before
  std::string               newName;   // its name after
protected:
  RenameCommand();
private:
  RenameCommand(const RenameCommand&);
  RenameCommand& operator=(const RenameCommand&);
public:
  /// Renaming object to newName; the object's current name is the old one.
  RenameCommand(SceneWriter* writer, osg::Object* object, const std::string& newName);

  /// Give the object its old name back.
  virtual void undo();

  /// Give the object the new name again.
  virtual void redo();

  virtual FX::FXuint size() const;

  virtual bool changesDocument() const { return true; }
};

#endif
