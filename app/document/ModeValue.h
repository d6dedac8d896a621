#ifndef MODEVALUE_H
#define MODEVALUE_H

#include <osg/StateAttribute>

namespace osg {
class StateSet;
}

/// What a state set says of one mode: nothing (the mode is inherited from
/// above), or a value with its override and protected flags.
struct ModeValue {
  bool                             inherited;
  osg::StateAttribute::GLModeValue value;   // when not inherited

  static ModeValue inherit() { return ModeValue{true, osg::StateAttribute::INHERIT}; }
  static ModeValue set(osg::StateAttribute::GLModeValue value) { return ModeValue{false, value}; }
  bool operator==(const ModeValue& o) const { return inherited == o.inherited && (inherited || value == o.value); }
  bool operator!=(const ModeValue& o) const { return !(*this == o); }
};

/// What the state set says of the mode; a unit of 0 or more is a texture
/// unit's mode, -1 a mode of its own.
ModeValue modeValueOf(const osg::StateSet& stateSet, int unit, osg::StateAttribute::GLMode mode);

/// Make the state set say that of the mode.
void writeModeValue(osg::StateSet& stateSet, int unit, osg::StateAttribute::GLMode mode, const ModeValue& value);

/// The value that turns a mode on or off and keeps the override and
/// protected flags it has.
ModeValue switchedModeValue(const ModeValue& current, bool on);

#endif
