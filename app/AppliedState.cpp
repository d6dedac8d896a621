/*
 * Walks a path of nodes from the top down and folds their state sets into maps, so that what
 * remains at the end is the state in force at the last node. appliedState drives it: pushStateSet
 * runs for the nodes that have a state set, in path order, because the override rule depends on
 * what came earlier, and entries then turns the result into descriptions. The maps and the bin
 * hold plain pointers into the state sets, so the path's nodes must stay alive and unchanged until
 * entries returns.
 */
#include "AppliedState.h"

#include <map>
#include <osg/Node>
#include <osg/StateSet>
#include <osg/Uniform>
#include <tuple>

namespace {

// The value that holds so far for one mode, attribute or uniform.
struct Holder {
  const osg::Object* object;   // the attribute or uniform; NULL for a mode
  unsigned int       value;    // the mode value or the override flags
  const osg::Node*   origin;
};

// The int is the texture unit, or -1 for state outside the texture units; as -1 sorts first, that
// state comes before unit 0 when the map is walked.
typedef std::pair<int, osg::StateAttribute::GLMode> ModeKey;
// The last part is the attribute's member number: two lights share a type but differ in it, so one
// does not replace the other.
typedef std::tuple<int, osg::StateAttribute::Type, unsigned int> AttributeKey;

// An earlier override wins over what comes below it, unless that is protected.
template <class Key>
void push(std::map<Key, Holder>& applied, const Key& key, const Holder& incoming) {
  const typename std::map<Key, Holder>::const_iterator held = applied.find(key);
  // For example, a mode held as ON | OVERRIDE (3) stays when OFF (0) comes in, but OFF | PROTECTED
  // (4) replaces it. The override bit goes with the replaced value, so a plain ON (1) further down
  // is then accepted.
  const bool overridden = held != applied.end() && (held->second.value & osg::StateAttribute::OVERRIDE) &&
                          !(incoming.value & osg::StateAttribute::PROTECTED);
  if (!overridden) applied[key] = incoming;
}

class Accumulation {
private:
  std::map<ModeKey, Holder>         modes;
  std::map<AttributeKey, Holder>    attributes;
  std::map<std::string, Holder>     uniforms;
  const osg::StateSet*              bin;                  // the state set whose render bin applies
  const osg::Node*                  binOrigin;
  // Never lowered: the path only goes down, so an override once met encloses whatever follows.
  int                               enclosingBinOverrides;

  void pushModes(int unit, const osg::StateSet::ModeList& list, const osg::Node* origin) {
    for (const auto& mode : list) push(modes, ModeKey(unit, mode.first), Holder{NULL, mode.second, origin});
  }

  void pushAttributes(int unit, const osg::StateSet::AttributeList& list, const osg::Node* origin) {
    for (const auto& attribute : list)
      push(attributes, AttributeKey(unit, attribute.first.first, attribute.first.second),
           Holder{attribute.second.first.get(), attribute.second.second, origin});
  }

  // A bin applies when it is named and no bin above overrides it, unless it
  // is protected; an override holds for everything below it.
  void pushRenderBin(const osg::StateSet& stateSet, const osg::Node* origin) {
    const unsigned int mode = stateSet.getRenderBinMode();
    const bool applies = stateSet.useRenderBinDetails() && !stateSet.getBinName().empty() &&
                         (enclosingBinOverrides == 0 || (mode & osg::StateSet::PROTECTED_RENDERBIN_DETAILS));
    if (applies) {
      bin = &stateSet;
      binOrigin = origin;
    }
    // Counted after the test, so that a state set's own override does not shut out its own bin,
    // and counted even when that bin did not apply.
    if (mode & osg::StateSet::OVERRIDE_RENDERBIN_DETAILS) ++enclosingBinOverrides;
  }

public:
  Accumulation() : bin(NULL), binOrigin(NULL), enclosingBinOverrides(0) {}

  void pushStateSet(const osg::StateSet& stateSet, const osg::Node* origin) {
    pushModes(-1, stateSet.getModeList(), origin);
    const osg::StateSet::TextureModeList& textureModes = stateSet.getTextureModeList();
    for (unsigned int unit = 0; unit < textureModes.size(); ++unit)
      pushModes(static_cast<int>(unit), textureModes[unit], origin);
    pushAttributes(-1, stateSet.getAttributeList(), origin);
    const osg::StateSet::TextureAttributeList& textureAttributes = stateSet.getTextureAttributeList();
    for (unsigned int unit = 0; unit < textureAttributes.size(); ++unit)
      pushAttributes(static_cast<int>(unit), textureAttributes[unit], origin);
    for (const auto& uniform : stateSet.getUniformList())
      push(uniforms, uniform.first, Holder{uniform.second.first.get(), uniform.second.second, origin});
    pushRenderBin(stateSet, origin);
  }

  std::vector<AppliedStateEntry> entries() const {
    std::vector<AppliedStateEntry> applied;
    for (const auto& mode : modes)
      applied.push_back(AppliedStateEntry{modeEntry(mode.first.first, mode.first.second, mode.second.value), mode.second.origin});
    for (const auto& attribute : attributes) {
      // Only pushAttributes fills this map, so the object is an attribute and the unchecked
      // downcast holds.
      const osg::StateAttribute& held = static_cast<const osg::StateAttribute&>(*attribute.second.object);
      applied.push_back(AppliedStateEntry{attributeEntry(std::get<0>(attribute.first), held, attribute.second.value),
                                          attribute.second.origin});
    }
    for (const auto& uniform : uniforms) {
      const osg::Uniform& held = static_cast<const osg::Uniform&>(*uniform.second.object);
      applied.push_back(AppliedStateEntry{uniformEntry(held, uniform.second.value), uniform.second.origin});
    }
    if (bin) applied.push_back(AppliedStateEntry{renderBinEntry(*bin), binOrigin});
    return applied;
  }
};

}

std::vector<AppliedStateEntry> appliedState(const std::vector<const osg::Node*>& path) {
  Accumulation accumulation;
  // The path must hold no NULL, as each node is dereferenced.
  for (const osg::Node* node : path)
    if (node->getStateSet()) accumulation.pushStateSet(*node->getStateSet(), node);
  return accumulation.entries();
}
