/*
 * Copies one texture unit's modes and attributes out of a state set, and makes a unit hold such a
 * copy by emptying it first and then refilling it.
 */
#include "document/TextureUnit.h"

TextureUnit textureUnitOf(const osg::StateSet& stateSet, unsigned int unit) {
  TextureUnit contents;
  // The two lists grow separately, so a unit can lie inside one and past the end of the other.
  if (unit < stateSet.getTextureModeList().size()) contents.modes = stateSet.getTextureModeList()[unit];
  if (unit < stateSet.getTextureAttributeList().size()) contents.attributes = stateSet.getTextureAttributeList()[unit];
  return contents;
}

// Through the state set's own calls, which keep its attributes' parents
// and its callback counts right.
void replaceTextureUnit(osg::StateSet& stateSet, unsigned int unit, const TextureUnit& contents) {
  // A copy, because the removals below change the very lists that would otherwise be walked.
  const TextureUnit current = textureUnitOf(stateSet, unit);
  for (const auto& mode : current.modes) stateSet.removeTextureMode(unit, mode.first);
  for (const auto& attribute : current.attributes)
    stateSet.removeTextureAttribute(unit, attribute.second.first.get());
  for (const auto& mode : contents.modes) stateSet.setTextureMode(unit, mode.first, mode.second);
  for (const auto& attribute : contents.attributes)
    stateSet.setTextureAttribute(unit, attribute.second.first.get(), attribute.second.second);
}
