/*
 * Switches a material between two stored values through the SceneWriter, handing the owner along
 * with each write.
 */
#include "editing/MaterialCommand.h"
#include "document/SceneWriter.h"

using namespace FX;

FXIMPLEMENT(MaterialCommand, EditCommand, NULL, 0)

MaterialCommand::MaterialCommand() : writer(NULL), before(), after() {}

// The before value is read from the material here, so build the command while the material still
// holds its old values.
MaterialCommand::MaterialCommand(SceneWriter* writer, osg::Node* owner, osg::Material* material,
                                 const MaterialValue& after)
    : EditCommand("Material"), writer(writer), owner(owner), material(material),
      before(MaterialValue::of(*material)), after(after) {}

void MaterialCommand::undo() {
  writer->writeMaterial(owner.get(), material.get(), before);
}

void MaterialCommand::redo() {
  writer->writeMaterial(owner.get(), material.get(), after);
}
