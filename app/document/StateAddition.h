#ifndef STATEADDITION_H
#define STATEADDITION_H

#include <osg/StateAttribute>
#include <osg/Uniform>
#include <osg/ref_ptr>
#include <cstddef>
#include <vector>

#include "document/ModeValue.h"

namespace osg {
class StateSet;
}

/// What an edit puts into a state set or takes out of it: an attribute (on
/// a texture unit or not), a uniform, and the values it gives modes.
struct StateAddition {
  /// A mode the addition writes, and the value it writes.
  struct Mode {
    int                         unit;    // texture unit of a texture mode, else -1
    osg::StateAttribute::GLMode mode;
    ModeValue                   value;
  };

  osg::ref_ptr<osg::StateAttribute> attribute;   // NULL for none
  int                               unit;        // the attribute's texture unit, -1 for none
  osg::ref_ptr<osg::Uniform>        uniform;     // NULL for none
  std::vector<Mode>                 modes;
  // How many texture units the state set's lists keep when the addition is
  // taken out: an added unit goes with it, units that were there stay.
  std::size_t                       textureModeUnits;
  std::size_t                       textureAttributeUnits;

  StateAddition() : unit(-1), textureModeUnits(0), textureAttributeUnits(0) {}
};

/// Put the addition's attribute and uniform into the state set and give its
/// modes their values.
void putAddition(osg::StateSet& stateSet, const StateAddition& addition);

/// Take the addition's attribute and uniform out of the state set, give
/// its modes their values and its texture lists their lengths.
void takeAddition(osg::StateSet& stateSet, const StateAddition& addition);

/// The same addition with what the state set holds now of what it
/// changes: its modes' values and the lengths of its texture lists, which
/// taking it out gives back.
StateAddition asBefore(const osg::StateSet& stateSet, const StateAddition& addition);

#endif
