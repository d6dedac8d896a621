/*
 * Reads one mode out of a state set as a ModeValue and puts such a value back. switchedModeValue
 * touches no state set: it works out a new value from a current one, and writeModeValue then
 * stores it.
 */
#include "document/ModeValue.h"

#include <osg/StateSet>

namespace {
const unsigned int FLAGS = osg::StateAttribute::OVERRIDE | osg::StateAttribute::PROTECTED;
}

// The lists are read rather than getMode asked, which cannot tell a mode
// set to inherit from one not set at all.
ModeValue modeValueOf(const osg::StateSet& stateSet, int unit, osg::StateAttribute::GLMode mode) {
  const osg::StateSet::ModeList* modes = &stateSet.getModeList();
  if (unit >= 0) {
    const osg::StateSet::TextureModeList& units = stateSet.getTextureModeList();
    // The list reaches only as far as the highest unit in use, so a unit past its end has no modes
    // and must not be indexed.
    if (static_cast<unsigned int>(unit) >= units.size()) return ModeValue::inherit();
    modes = &units[unit];
  }
  const osg::StateSet::ModeList::const_iterator found = modes->find(mode);
  return found == modes->end() ? ModeValue::inherit() : ModeValue::set(found->second);
}

void writeModeValue(osg::StateSet& stateSet, int unit, osg::StateAttribute::GLMode mode, const ModeValue& value) {
  if (unit < 0) {
    if (value.inherited)
      stateSet.removeMode(mode);
    else
      stateSet.setMode(mode, value.value);
  } else {
    if (value.inherited)
      stateSet.removeTextureMode(static_cast<unsigned int>(unit), mode);
    else
      stateSet.setTextureMode(static_cast<unsigned int>(unit), mode, value.value);
  }
}

ModeValue switchedModeValue(const ModeValue& current, bool on) {
  // Keeps the two flags and drops the old on or off: OVERRIDE with ON, switched off, gives
  // OVERRIDE with OFF.
  const unsigned int flags = current.inherited ? 0u : (current.value & FLAGS);
  return ModeValue::set(flags | (on ? osg::StateAttribute::ON : osg::StateAttribute::OFF));
}
