#include "panels/AppliedState.h"

#include "tree/SceneLabels.h"

#include <algorithm>
#include <map>
#include <osg/Light>
#include <osg/LightModel>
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
  const char*        viewPart;   // which part of the view gives it, when origin is NULL
};

typedef std::pair<int, osg::StateAttribute::GLMode> ModeKey;
typedef std::tuple<int, osg::StateAttribute::Type, unsigned int> AttributeKey;

// An earlier override wins over what comes below it, unless that is protected.
template <class Key>
void push(std::map<Key, Holder>& applied, const Key& key, const Holder& incoming) {
  const typename std::map<Key, Holder>::const_iterator held = applied.find(key);
  const bool overridden = held != applied.end() && (held->second.value & osg::StateAttribute::OVERRIDE) &&
                          !(incoming.value & osg::StateAttribute::PROTECTED);
  if (!overridden) applied[key] = incoming;
}

const size_t SOURCE_NAMES = 3;   // the most names of a path a source shows
const char* const CAMERA_SOURCE = "the view's camera (global defaults)";
const char* const HEADLIGHT_SOURCE = "the view's headlight";

// The names from the top of the path down to origin, joined; a deep
// origin shows its last names after an ellipsis.
std::string pathText(const std::vector<const osg::Node*>& path, const osg::Node* origin) {
  const size_t end = std::find(path.begin(), path.end(), origin) - path.begin() + 1;
  const size_t begin = end > SOURCE_NAMES ? end - SOURCE_NAMES : 0;
  std::string text = begin > 0 ? "..." : "";
  for (size_t k = begin; k < end; ++k) text += (text.empty() ? "" : " / ") + displayName(*path[k]);
  return text;
}

AppliedStateEntry appliedEntry(const StateEntry& entry, const Holder& holder) {
  return AppliedStateEntry{entry, holder.origin, holder.viewPart ? holder.viewPart : ""};
}

class Accumulation {
private:
  std::map<ModeKey, Holder>         modes;
  std::map<AttributeKey, Holder>    attributes;
  std::map<std::string, Holder>     uniforms;
  const osg::StateSet*              bin;                  // the state set whose render bin applies
  const osg::Node*                  binOrigin;
  const char*                       binViewPart;
  int                               enclosingBinOverrides;

  void pushModes(int unit, const osg::StateSet::ModeList& list, const Holder& from) {
    for (const auto& mode : list)
      push(modes, ModeKey(unit, mode.first), Holder{NULL, mode.second, from.origin, from.viewPart});
  }

  void pushAttributes(int unit, const osg::StateSet::AttributeList& list, const Holder& from) {
    for (const auto& attribute : list)
      push(attributes, AttributeKey(unit, attribute.first.first, attribute.first.second),
           Holder{attribute.second.first.get(), attribute.second.second, from.origin, from.viewPart});
  }

  // A bin applies when it is named and no bin above overrides it, unless it
  // is protected; an override holds for everything below it.
  void pushRenderBin(const osg::StateSet& stateSet, const Holder& from) {
    const unsigned int mode = stateSet.getRenderBinMode();
    const bool applies = stateSet.useRenderBinDetails() && !stateSet.getBinName().empty() &&
                         (enclosingBinOverrides == 0 || (mode & osg::StateSet::PROTECTED_RENDERBIN_DETAILS));
    if (applies) {
      bin = &stateSet;
      binOrigin = from.origin;
      binViewPart = from.viewPart;
    }
    if (mode & osg::StateSet::OVERRIDE_RENDERBIN_DETAILS) ++enclosingBinOverrides;
  }

public:
  Accumulation() : bin(NULL), binOrigin(NULL), binViewPart(NULL), enclosingBinOverrides(0) {}

  /// Push a state set of the scene (origin) or of the view (viewPart).
  void pushStateSet(const osg::StateSet& stateSet, const osg::Node* origin, const char* viewPart) {
    const Holder from{NULL, 0, origin, viewPart};
    pushModes(-1, stateSet.getModeList(), from);
    const osg::StateSet::TextureModeList& textureModes = stateSet.getTextureModeList();
    for (unsigned int unit = 0; unit < textureModes.size(); ++unit)
      pushModes(static_cast<int>(unit), textureModes[unit], from);
    pushAttributes(-1, stateSet.getAttributeList(), from);
    const osg::StateSet::TextureAttributeList& textureAttributes = stateSet.getTextureAttributeList();
    for (unsigned int unit = 0; unit < textureAttributes.size(); ++unit)
      pushAttributes(static_cast<int>(unit), textureAttributes[unit], from);
    for (const auto& uniform : stateSet.getUniformList())
      push(uniforms, uniform.first, Holder{uniform.second.first.get(), uniform.second.second, from.origin, from.viewPart});
    pushRenderBin(stateSet, from);
  }

  std::vector<AppliedStateEntry> entries() const {
    std::vector<AppliedStateEntry> applied;
    for (const auto& mode : modes)
      applied.push_back(appliedEntry(modeEntry(mode.first.first, mode.first.second, mode.second.value), mode.second));
    for (const auto& attribute : attributes) {
      const osg::StateAttribute& held = static_cast<const osg::StateAttribute&>(*attribute.second.object);
      applied.push_back(appliedEntry(attributeEntry(std::get<0>(attribute.first), held, attribute.second.value),
                                     attribute.second));
    }
    for (const auto& uniform : uniforms) {
      const osg::Uniform& held = static_cast<const osg::Uniform&>(*uniform.second.object);
      applied.push_back(appliedEntry(uniformEntry(held, uniform.second.value), uniform.second));
    }
    if (bin) applied.push_back(appliedEntry(renderBinEntry(*bin), Holder{NULL, 0, binOrigin, binViewPart}));
    return applied;
  }
};

}

// The viewer's scene view adds a dim ambient light model to the camera's
// defaults, and lights the scene with a white light without ambient.
ViewDefaults ViewDefaults::ofNewView() {
  osg::ref_ptr<osg::StateSet> camera = new osg::StateSet;
  camera->setGlobalDefaults();
  osg::ref_ptr<osg::LightModel> lightModel = new osg::LightModel;
  lightModel->setAmbientIntensity(osg::Vec4(0.1f, 0.1f, 0.1f, 1.0f));
  camera->setAttributeAndModes(lightModel.get(), osg::StateAttribute::ON);
  osg::ref_ptr<osg::StateSet> headlight = new osg::StateSet;
  osg::ref_ptr<osg::Light> light = new osg::Light(0);
  light->setAmbient(osg::Vec4(0.0f, 0.0f, 0.0f, 1.0f));
  light->setDiffuse(osg::Vec4(0.8f, 0.8f, 0.8f, 1.0f));
  light->setSpecular(osg::Vec4(1.0f, 1.0f, 1.0f, 1.0f));
  headlight->setAttributeAndModes(light.get(), osg::StateAttribute::ON);
  headlight->setMode(GL_LIGHTING, osg::StateAttribute::ON);
  ViewDefaults view;
  view.camera = camera;
  view.headlight = headlight;
  return view;
}

std::vector<AppliedStateEntry> appliedState(const std::vector<const osg::Node*>& path, const ViewDefaults& view) {
  Accumulation accumulation;
  // The view's state is pushed above the scene's, so that the scene's own
  // values replace it by the same rules as within the scene.
  if (view.camera.valid()) accumulation.pushStateSet(*view.camera, NULL, CAMERA_SOURCE);
  if (view.headlight.valid()) accumulation.pushStateSet(*view.headlight, NULL, HEADLIGHT_SOURCE);
  for (const osg::Node* node : path)
    if (node->getStateSet()) accumulation.pushStateSet(*node->getStateSet(), node, NULL);
  std::vector<AppliedStateEntry> applied = accumulation.entries();
  std::stable_partition(applied.begin(), applied.end(), [](const AppliedStateEntry& e) { return e.origin != NULL; });
  for (AppliedStateEntry& entry : applied)
    if (entry.origin) entry.source = pathText(path, entry.origin);
  return applied;
}
