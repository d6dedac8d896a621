/*
 * Undoes and redoes a material edit by having the document write one of two complete snapshots of
 * the material's values.
 */
#include "editing/MaterialCommand.h"
#include "document/SceneDocument.h"

using namespace FX;

FXIMPLEMENT(MaterialCommand, EditCommand, NULL, 0)

MaterialCommand::MaterialCommand() : document(NULL), before(), after() {}

// The old values are read from the material here, so the step must be built before the material is
// changed.
MaterialCommand::MaterialCommand(SceneDocument* document, osg::Node* owner, osg::Material* material,
                                 const MaterialValue& after)
    : EditCommand("Material"), document(document), owner(owner), material(material),
      before(MaterialValue::of(*material)), after(after) {}

void MaterialCommand::undo() {
  document->writeMaterial(owner.get(), material.get(), before);
}

void MaterialCommand::redo() {
  document->writeMaterial(owner.get(), material.get(), after);
}
