/*
 * Turns a state set into a flat list of entries made of text and flags. describeStateSet walks the
 * set's lists in a fixed order and leaves the wording to the entry functions, which share the
 * helpers for the unit prefix and the flag words. stateSummary joins the titles of that same list,
 * so a change to a title shows up in both.
 */
#include "panels/StateDescription.h"
#include "panels/GLNames.h"
#include "tree/SceneLabels.h"

#include <osg/StateSet>
#include <osg/Uniform>

namespace {

std::string unitPrefix(int unit) {
  return unit < 0 ? "" : "Unit " + std::to_string(unit) + " ";
}

// The flags are tested one by one, so both can appear: OVERRIDE with PROTECTED gives " override
// protected". The leading space lets callers append the result as it is, also when it is empty.
std::string overrideWords(unsigned int value) {
  std::string words;
  if (value & osg::StateAttribute::OVERRIDE) words += " override";
  if (value & osg::StateAttribute::PROTECTED) words += " protected";
  return words;
}

// A render bin's mode is an enumeration of its own, so its flags are not tested with those of
// StateAttribute.
std::string binModeWords(osg::StateSet::RenderBinMode mode) {
  std::string words;
  if (mode & osg::StateSet::OVERRIDE_RENDERBIN_DETAILS) words += " override";
  if (mode & osg::StateSet::PROTECTED_RENDERBIN_DETAILS) words += " protected";
  return words;
}

void addModes(std::vector<StateEntry>& entries, int unit, const osg::StateSet::ModeList& modes) {
  for (const auto& mode : modes) entries.push_back(modeEntry(unit, mode.first, mode.second));
}

void addAttributes(std::vector<StateEntry>& entries, int unit, const osg::StateSet::AttributeList& attributes) {
  for (const auto& attribute : attributes)
    entries.push_back(attributeEntry(unit, *attribute.second.first, attribute.second.second));
}

}

// The flag words go into the brief here, while the other entries carry them in the title: ON with
// OVERRIDE reads "on override".
StateEntry modeEntry(int unit, osg::StateAttribute::GLMode mode, osg::StateAttribute::GLModeValue value) {
  const std::string onOrOff = (value & osg::StateAttribute::ON) ? "on" : "off";
  return StateEntry{StateEntryKind::Mode, unit, mode, value, unitPrefix(unit) + glName(mode), onOrOff + overrideWords(value),
                    {}, NULL};
}

// The entry keeps a counted reference to the attribute, so it must not be one that lives on the
// stack.
StateEntry attributeEntry(int unit, const osg::StateAttribute& attribute, osg::StateAttribute::OverrideValue value) {
  return StateEntry{StateEntryKind::Attribute, unit, 0, value,
                    unitPrefix(unit) + qualifiedTypeName(attribute) + overrideWords(value), attributeBrief(attribute),
                    attributeDetails(attribute), &attribute};
}

StateEntry uniformEntry(const osg::Uniform& uniform, osg::StateAttribute::OverrideValue value) {
  return StateEntry{StateEntryKind::Uniform, -1, 0, value, "Uniform " + uniform.getName() + overrideWords(value),
                    uniformBrief(uniform), uniformDetails(uniform), &uniform};
}

StateEntry renderBinEntry(const osg::StateSet& stateSet) {
  std::string title = "Render bin " + std::to_string(stateSet.getBinNumber());
  if (!stateSet.getBinName().empty()) title += " " + stateSet.getBinName();
  return StateEntry{StateEntryKind::RenderBin, -1, 0, static_cast<unsigned int>(stateSet.getRenderBinMode()),
                    title + binModeWords(stateSet.getRenderBinMode()), "", {}, NULL};
}

std::vector<StateEntry> describeStateSet(const osg::StateSet& stateSet) {
  std::vector<StateEntry> entries;
  addModes(entries, -1, stateSet.getModeList());
  const osg::StateSet::TextureModeList& textureModes = stateSet.getTextureModeList();
  // The index in the outer list is the texture unit; a unit without modes has an empty list and
  // adds nothing.
  for (unsigned int unit = 0; unit < textureModes.size(); ++unit) addModes(entries, static_cast<int>(unit), textureModes[unit]);
  addAttributes(entries, -1, stateSet.getAttributeList());
  const osg::StateSet::TextureAttributeList& textureAttributes = stateSet.getTextureAttributeList();
  for (unsigned int unit = 0; unit < textureAttributes.size(); ++unit)
    addAttributes(entries, static_cast<int>(unit), textureAttributes[unit]);
  for (const auto& uniform : stateSet.getUniformList())
    entries.push_back(uniformEntry(*uniform.second.first, uniform.second.second));
  // A state set that inherits its bin gets no entry for it.
  if (stateSet.useRenderBinDetails()) entries.push_back(renderBinEntry(stateSet));
  return entries;
}

// A mode's title does not tell whether it is on, so its brief is added, as in "GL_LIGHTING off,
// osg::Material". NULL is treated like an empty state set.
std::string stateSummary(const osg::StateSet* stateSet) {
  const std::vector<StateEntry> entries = stateSet ? describeStateSet(*stateSet) : std::vector<StateEntry>();
  if (entries.empty()) return "No state of its own";
  std::string summary;
  for (const StateEntry& entry : entries) {
    summary += (summary.empty() ? "" : ", ") + entry.title;
    if (entry.kind == StateEntryKind::Mode) summary += " " + entry.brief;
  }
  return summary;
}
