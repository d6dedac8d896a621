#include "problems/SceneCheck.h"
#include "problems/GeometryCheck.h"
#include "reading/MissingImageStandIn.h"
#include "tree/SceneLabels.h"

#include <cmath>
#include <map>
#include <osg/Camera>
#include <osg/Geometry>
#include <osg/PagedLOD>
#include <osg/ProxyNode>
#include <osg/Texture>
#include <osg/Transform>

namespace {

// How many objects are looked at between two looks at the clock.
const int OBJECTS_PER_CLOCK_LOOK = 64;

// Groups that are empty on purpose: their children come from files, or
// they draw on their own.
bool mayBeEmpty(const osg::Group& group) {
  return dynamic_cast<const osg::ProxyNode*>(&group) || dynamic_cast<const osg::PagedLOD*>(&group) ||
         dynamic_cast<const osg::Camera*>(&group);
}

bool isFinite(const osg::Matrixd& matrix) {
  for (int i = 0; i < 16; ++i)
    if (!std::isfinite(matrix.ptr()[i])) return false;
  return true;
}

bool scalesByZero(const osg::Matrixd& matrix) {
  const osg::Vec3d scale = matrix.getScale();
  return scale.x() == 0.0 || scale.y() == 0.0 || scale.z() == 0.0;
}

void checkTransform(osg::Transform& transform, std::vector<Problem>& found) {
  if (transform.asCamera()) return;
  osg::Matrixd matrix;
  transform.computeLocalToWorldMatrix(matrix, NULL);
  if (!isFinite(matrix))
    found.push_back(Problem(Problem::NOT_A_NUMBER, &transform,
                            "Its matrix holds values that are not numbers or infinite: what is below is lost"));
  else if (scalesByZero(matrix))
    found.push_back(Problem(Problem::ZERO_SCALE, &transform, "It scales by zero: what is below is drawn flat"));
}

// A state set that sets nothing is left to the other checks: sharing it
// gains nothing, taking it away does.
bool setsNothing(const osg::StateSet& stateSet) {
  return stateSet.getModeList().empty() && stateSet.getAttributeList().empty() &&
         stateSet.getTextureModeList().empty() && stateSet.getTextureAttributeList().empty() &&
         stateSet.getUniformList().empty() && stateSet.getDefineList().empty() &&
         stateSet.getRenderingHint() == osg::StateSet::DEFAULT_BIN && !stateSet.getUpdateCallback() &&
         !stateSet.getEventCallback();
}

struct StateSetOrder {
  bool operator()(const osg::StateSet* a, const osg::StateSet* b) const { return a->compare(*b, true) < 0; }
};

}

SceneCheck::SceneCheck(osg::Node* root) : root(root), finished(false) {
  if (root) pending.push_back(Pending{root, AppliedLook::ofTheViews()});
}

bool SceneCheck::step(std::chrono::steady_clock::duration slice) {
  if (finished) return true;
  const std::chrono::steady_clock::time_point end = std::chrono::steady_clock::now() + slice;
  int sinceClock = 0;
  while (!pending.empty()) {
    const Pending next = pending.back();
    pending.pop_back();
    look(next);
    if (++sinceClock == OBJECTS_PER_CLOCK_LOOK) {
      sinceClock = 0;
      if (std::chrono::steady_clock::now() >= end) return false;
    }
  }
  findUnsharedStateSets();
  finished = true;
  return true;
}

std::vector<Problem> SceneCheck::of(osg::Node* root) {
  SceneCheck check(root);
  check.step(std::chrono::hours(1));
  return check.getProblems();
}

void SceneCheck::look(const Pending& at) {
  osg::Node& node = *at.node;
  if (!seen.insert(&node).second) return;
  const osg::StateSet* stateSet = node.getStateSet();
  const AppliedLook look = at.look.below(stateSet);
  if (stateSet) {
    stateSets.push_back(Owned{&node, node.getStateSet()});
    checkTextures(node, *stateSet);
  }
  checkNode(node, look);
  if (osg::Group* group = node.asGroup())
    for (unsigned int i = group->getNumChildren(); i-- > 0;)
      if (group->getChild(i)) pending.push_back(Pending{group->getChild(i), look});
}

void SceneCheck::checkNode(osg::Node& node, const AppliedLook& look) {
  if (osg::Geometry* geometry = node.asGeometry()) checkGeometry(*geometry, look, problems);
  if (osg::Transform* transform = node.asTransform()) checkTransform(*transform, problems);
  osg::Group* group = node.asGroup();
  if (group && &node != root.get() && group->getNumChildren() == 0 && !mayBeEmpty(*group))
    problems.push_back(Problem(Problem::EMPTY_GROUP, &node, group->asGeode() ? "An empty geode" : "An empty group"));
}

void SceneCheck::checkTextures(osg::Node& owner, const osg::StateSet& stateSet) {
  for (unsigned int unit = 0; unit < stateSet.getNumTextureAttributeLists(); ++unit) {
    const osg::StateAttribute* attribute = stateSet.getTextureAttribute(unit, osg::StateAttribute::TEXTURE);
    const osg::Texture* texture = attribute ? attribute->asTexture() : NULL;
    if (!texture) continue;
    for (unsigned int i = 0; i < texture->getNumImages(); ++i) {
      const osg::Image* image = texture->getImage(i);
      if (image && MissingImageStandIn::isStandIn(*image))
        problems.push_back(Problem(Problem::MISSING_IMAGE, &owner,
                                   "The image file " + image->getFileName() + " was not found: drawn white",
                                   const_cast<osg::Texture*>(texture), i));
    }
  }
}

// The first state set of a kind stays; every later owner of an equal one
// is told to share it.
void SceneCheck::findUnsharedStateSets() {
  std::map<const osg::StateSet*, const Owned*, StateSetOrder> firstOfKind;
  for (const Owned& owned : stateSets) {
    if (setsNothing(*owned.stateSet)) continue;
    const std::pair<std::map<const osg::StateSet*, const Owned*, StateSetOrder>::iterator, bool> entry =
        firstOfKind.insert(std::make_pair(owned.stateSet, &owned));
    const Owned& first = *entry.first->second;
    if (entry.second || first.stateSet == owned.stateSet) continue;
    problems.push_back(Problem(Problem::UNSHARED_STATE, owned.owner.get(),
                               "Its state set equals that of " + displayName(*first.owner) + " but is not shared",
                               first.stateSet));
  }
}
