/*
 * Writes an empty unit on redo and the contents saved at construction on undo.
 */
#include "editing/TextureUnitCommand.h"
#include "document/SceneDocument.h"

using namespace FX;

FXIMPLEMENT(TextureUnitCommand, EditCommand, NULL, 0)

TextureUnitCommand::TextureUnitCommand() : document(NULL), unit(0) {}

// The owner must have a state set, which is dereferenced here, and the unit must still be filled,
// as removed is read from it now.
TextureUnitCommand::TextureUnitCommand(SceneDocument* document, osg::Node* owner, unsigned int unit)
    : EditCommand("Remove Texture Unit"), document(document), owner(owner), stateSet(owner->getStateSet()),
      unit(unit), removed(textureUnitOf(*owner->getStateSet(), unit)) {}

void TextureUnitCommand::undo() {
  document->writeTextureUnit(owner.get(), stateSet.get(), unit, removed);
}

void TextureUnitCommand::redo() {
  document->writeTextureUnit(owner.get(), stateSet.get(), unit, TextureUnit());
}
