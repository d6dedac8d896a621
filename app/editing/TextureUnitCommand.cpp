/*
 * Empties one texture unit of an owner's state set, and refills it on undo from what the
 * constructor read there.
 */
#include "editing/TextureUnitCommand.h"
#include "document/SceneWriter.h"

using namespace FX;

FXIMPLEMENT(TextureUnitCommand, EditCommand, NULL, 0)

TextureUnitCommand::TextureUnitCommand() : writer(NULL), unit(0) {}

// The owner must already have a state set, since it is dereferenced here.
TextureUnitCommand::TextureUnitCommand(SceneWriter* writer, osg::Node* owner, unsigned int unit)
    : EditCommand("Remove Texture Unit"), writer(writer), owner(owner), stateSet(owner->getStateSet()),
      unit(unit), removed(textureUnitOf(*owner->getStateSet(), unit)) {}

void TextureUnitCommand::undo() {
  writer->writeTextureUnit(owner.get(), stateSet.get(), unit, removed);
}

void TextureUnitCommand::redo() {
  writer->writeTextureUnit(owner.get(), stateSet.get(), unit, TextureUnit());
}
