#ifndef TEXTUREUNIT_H
#define TEXTUREUNIT_H

#include <osg/StateSet>

/// Everything one texture unit of a state set holds: its modes and its
/// attributes (the texture, a texture environment, coordinate generation).
struct TextureUnit {
  osg::StateSet::ModeList      modes;
  osg::StateSet::AttributeList attributes;

  bool empty() const { return modes.empty() && attributes.empty(); }
};

/// What the unit of the state set holds; empty past its last unit.
TextureUnit textureUnitOf(const osg::StateSet& stateSet, unsigned int unit);

/// Make the unit of the state set hold exactly that: an empty one clears it.
void replaceTextureUnit(osg::StateSet& stateSet, unsigned int unit, const TextureUnit& contents);

#endif
