#ifndef STATEDESCRIPTION_H
#define STATEDESCRIPTION_H

#include <osg/Object>
#include <osg/StateAttribute>
#include <osg/ref_ptr>
#include <string>
#include <vector>

#include "panels/AttributeDetails.h"

namespace osg {
class StateSet;
class Uniform;
}

/// What an entry of a render state is.
enum class StateEntryKind { Mode, Attribute, Uniform, RenderBin };

/// One mode, attribute, uniform or render bin of a render state, as a panel
/// lists it: a title line that is also its summary, and the lines behind it.
struct StateEntry {
  StateEntryKind                  kind;
  int                             unit;      // texture unit of a texture mode or attribute, else -1
  unsigned int                    mode;      // the OpenGL mode of a Mode entry, else 0
  unsigned int                    value;     // a mode's value or an attribute's or uniform's override
                                             // flags; a render bin's mode
  std::string                     title;     // what it is: "GL_LIGHTING", "Unit 1 osg::Texture2D"
  std::string                     brief;     // its value in a few words: "off override", "reflect.rgb, 256 x 256"
  std::vector<StateDetail>        details;   // what an attribute or uniform holds
  osg::ref_ptr<const osg::Object> object;    // the attribute or uniform, for pictures and edits
};

/// A mode titled by its name ("GL_LIGHTING", "Unit 0 GL_TEXTURE_2D") with
/// its value as the brief ("on", "off override protected").
StateEntry modeEntry(int unit, osg::StateAttribute::GLMode mode, osg::StateAttribute::GLModeValue value);

/// An attribute by its class, with its flags and details: "osg::Material",
/// "Unit 1 osg::Texture2D override".
StateEntry attributeEntry(int unit, const osg::StateAttribute& attribute, osg::StateAttribute::OverrideValue value);

/// A uniform by its name, with its flags; its type and values as details.
StateEntry uniformEntry(const osg::Uniform& uniform, osg::StateAttribute::OverrideValue value);

/// The render bin the state set asks for: "Render bin 10 DepthSortedBin".
StateEntry renderBinEntry(const osg::StateSet& stateSet);

/// Every entry of a state set: its modes, texture modes by unit, attributes,
/// texture attributes by unit, uniforms, and its render bin when it sets
/// one. A mode or attribute that a state set inherits is not in it.
std::vector<StateEntry> describeStateSet(const osg::StateSet& stateSet);

/// The titles of the state set's entries in one line, or "No state of its
/// own" for an object without a state set or with an empty one.
std::string stateSummary(const osg::StateSet* stateSet);

#endif
