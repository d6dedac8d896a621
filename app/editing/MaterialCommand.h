#ifndef MATERIALCOMMAND_H
#define MATERIALCOMMAND_H

#include <osg/Material>
#include <osg/Node>

#include "document/EditCommand.h"
#include "document/MaterialValue.h"

class SceneWriter;

/// A new colour or shininess of a material. The material may be shared:
/// every object drawn with it changes.
class MaterialCommand : public EditCommand {
  FXDECLARE(MaterialCommand)
private:
  SceneWriter*                writer;     // writes the material and tells who shows it
  osg::ref_ptr<osg::Node>     owner;      // the object whose state the edit was made from
  osg::ref_ptr<osg::Material> material;
  MaterialValue               before;
  MaterialValue               after;
protected:
  MaterialCommand();
private:
  MaterialCommand(const MaterialCommand&);
  MaterialCommand& operator=(const MaterialCommand&);
public:
  /// The material, seen in owner's state, going from what it holds to after.
  MaterialCommand(SceneWriter* writer, osg::Node* owner, osg::Material* material, const MaterialValue& after);

  /// Give the material its values before the edit back.
  virtual void undo();

  /// Give it the edited values again.
  virtual void redo();

  virtual FX::FXuint size() const { return sizeof(*this); }

  virtual bool changesDocument() const { return true; }
};

#endif
