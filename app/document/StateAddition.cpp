#include "document/StateAddition.h"

#include <osg/StateSet>

namespace {

void writeModes(osg::StateSet& stateSet, const StateAddition& addition) {
  for (const StateAddition::Mode& mode : addition.modes) writeModeValue(stateSet, mode.unit, mode.mode, mode.value);
}

// The state set leaves a unit emptied by a removal in its list, and a save
// writes it; only empty units past the length go.
template <class Units>
void shorten(Units& units, std::size_t length) {
  while (units.size() > length && units.back().empty()) units.pop_back();
}

}

// Through the state set's own calls, which keep the attributes' and the
// uniform's parents and the state set's callback counts right.
void putAddition(osg::StateSet& stateSet, const StateAddition& addition) {
  if (addition.attribute.valid()) {
    if (addition.unit >= 0)
      stateSet.setTextureAttribute(static_cast<unsigned int>(addition.unit), addition.attribute.get());
    else
      stateSet.setAttribute(addition.attribute.get());
  }
  if (addition.uniform.valid()) stateSet.addUniform(addition.uniform.get());
  writeModes(stateSet, addition);
}

void takeAddition(osg::StateSet& stateSet, const StateAddition& addition) {
  if (addition.attribute.valid()) {
    if (addition.unit >= 0)
      stateSet.removeTextureAttribute(static_cast<unsigned int>(addition.unit), addition.attribute.get());
    else
      stateSet.removeAttribute(addition.attribute.get());
  }
  if (addition.uniform.valid()) stateSet.removeUniform(addition.uniform.get());
  writeModes(stateSet, addition);
  shorten(stateSet.getTextureModeList(), addition.textureModeUnits);
  shorten(stateSet.getTextureAttributeList(), addition.textureAttributeUnits);
}

StateAddition asBefore(const osg::StateSet& stateSet, const StateAddition& addition) {
  StateAddition before = addition;
  for (StateAddition::Mode& mode : before.modes) mode.value = modeValueOf(stateSet, mode.unit, mode.mode);
  before.textureModeUnits = stateSet.getTextureModeList().size();
  before.textureAttributeUnits = stateSet.getTextureAttributeList().size();
  return before;
}
