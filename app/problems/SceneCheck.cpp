/*
 * Walks the scene without recursion, so that the work can stop and go on between events. The
 * objects still to visit lie on the stack pending, together with what their path hands down: the
 * look, the nearest scaling transform and whether a skeleton is above. A visit reports what can be
 * told from the object and its path, and gathers state sets, geometries and image names;
 * comparisons that need the whole scene wait until the stack is empty. The caller repeats step
 * until it answers true and then takes the problems.
 */
#include "problems/SceneCheck.h"
#include "problems/GeometryCheck.h"
#include "reading/MissingImageStandIn.h"
#include "tree/SceneLabels.h"

#include <algorithm>
#include <cmath>
#include <osgAnimation/Bone>
#include <osgAnimation/Skeleton>
#include <osg/Camera>
#include <osg/Geometry>
#include <osg/LOD>
#include <osg/MatrixTransform>
#include <osg/PositionAttitudeTransform>
#include <osg/Switch>
#include <typeinfo>
#include <osg/Texture>
#include <osg/Transform>

namespace {

// How many objects are looked at between two looks at the clock.
const int OBJECTS_PER_CLOCK_LOOK = 64;

// Only the plain kinds of group are pointless when empty: other kinds
// (a light source, a bone, a proxy, a camera, those of other libraries)
// do their work without children, and so does a group with callbacks.
bool pointlessWhenEmpty(const osg::Group& group) {
  // typeid compares the exact class, where dynamic_cast would also accept derived ones, such as a
  // bone, which is a MatrixTransform.
  const std::type_info& type = typeid(group);
  const bool plain = type == typeid(osg::Group) || type == typeid(osg::Geode) || type == typeid(osg::Switch) ||
                     type == typeid(osg::LOD) || type == typeid(osg::MatrixTransform) ||
                     type == typeid(osg::PositionAttitudeTransform);
  return plain && !group.getUpdateCallback() && !group.getEventCallback() && !group.getCullCallback();
}

bool isFinite(const osg::Matrixd& matrix) {
  for (int i = 0; i < 16; ++i)
    if (!std::isfinite(matrix.ptr()[i])) return false;
  return true;
}

bool scalesByZero(const osg::Matrixd& matrix) {
  // getScale gives lengths, which are not negative: a mirroring scale of -1 comes back as 1, here
  // and in scales.
  const osg::Vec3d scale = matrix.getScale();
  return scale.x() == 0.0 || scale.y() == 0.0 || scale.z() == 0.0;
}

// How many times the median a geometry's bounds must be to dwarf the rest.
const float FAR_LARGER_FACTOR = 100.0f;

osg::Matrixd matrixOf(const osg::Transform& transform) {
  // The matrix starts as the identity, so the result is the transform's own matrix without those
  // above it.
  osg::Matrixd matrix;
  transform.computeLocalToWorldMatrix(matrix, NULL);
  return matrix;
}

bool scales(const osg::Transform& transform) {
  if (transform.asCamera()) return false;
  const osg::Vec3d scale = matrixOf(transform).getScale();
  // The tolerance passes over small rounding errors: 1.0005 counts as no scale, 1.002 as one. A
  // NaN compares false and is left to checkTransform.
  const double tolerance = 1e-3;
  return std::fabs(scale.x() - 1.0) > tolerance || std::fabs(scale.y() - 1.0) > tolerance ||
         std::fabs(scale.z() - 1.0) > tolerance;
}

bool hasBoundNormals(const osg::Geometry& geometry) {
  const osg::Array* normals = geometry.getNormalArray();
  return normals && normals->getNumElements() != 0 && normals->getBinding() != osg::Array::BIND_OFF;
}

void checkTransform(osg::Transform& transform, std::vector<Problem>& found) {
  // A camera is a transform too, but its matrix is a view of the scene and does not place an
  // object in it.
  if (transform.asCamera()) return;
  const osg::Matrixd matrix = matrixOf(transform);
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
  // The true compares attributes by content: two sets with separate but equal materials are then
  // equal, where comparing pointers would tell them apart.
  bool operator()(const osg::StateSet* a, const osg::StateSet* b) const { return a->compare(*b, true) < 0; }
};

}

SceneCheck::SceneCheck(osg::Node* root) : root(root), finished(false) {
  // Without a root the stack stays empty, and the first step finishes with no problems.
  if (root) pending.push_back(Pending{root, AppliedLook::ofTheViews(), NULL, false});
}

bool SceneCheck::step(std::chrono::steady_clock::duration slice) {
  // The searches at the end append to problems, so a further call must not run them again.
  if (finished) return true;
  const std::chrono::steady_clock::time_point end = std::chrono::steady_clock::now() + slice;
  int sinceClock = 0;
  while (!pending.empty()) {
    // This is a copy, as look pushes onto pending and that can move its elements.
    const Pending next = pending.back();
    pending.pop_back();
    look(next);
    // At least 64 objects are visited before the clock can stop the walk, so even a slice of no
    // length makes progress. When time is up just as the stack runs empty, the next step does the
    // searches below.
    if (++sinceClock == OBJECTS_PER_CLOCK_LOOK) {
      sinceClock = 0;
      if (std::chrono::steady_clock::now() >= end) return false;
    }
  }
  // Both searches need the walk to be complete, and they run in one go whatever is left of the
  // slice.
  findUnsharedStateSets();
  findFarLargerGeometries();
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
  // An object with several parents is visited once, and its look and scaling are those of the
  // first path that reaches it.
  if (!seen.insert(&node).second) return;
  const osg::StateSet* stateSet = node.getStateSet();
  const AppliedLook look = at.look.below(stateSet);
  if (stateSet) {
    stateSets.push_back(Owned{&node, node.getStateSet()});
    checkTextures(node, *stateSet);
  }
  checkNode(node, at, look);
  osg::Group* group = node.asGroup();
  if (!group) return;
  osg::Transform* transform = node.asTransform();
  // A transform that scales replaces the one handed down; other nodes pass that one on. The node
  // is filled in for each child below.
  Pending below{NULL, look, transform && scales(*transform) ? transform : at.scaling,
                at.inSkeleton || dynamic_cast<osgAnimation::Skeleton*>(&node)};
  // Children are pushed last to first, so the first child is popped next and problems come in the
  // order of the tree.
  for (unsigned int i = group->getNumChildren(); i-- > 0;) {
    below.node = group->getChild(i);
    if (below.node.valid()) pending.push_back(below);
  }
}

void SceneCheck::checkNode(osg::Node& node, const Pending& at, const AppliedLook& look) {
  if (osg::Geometry* geometry = node.asGeometry()) {
    checkGeometry(*geometry, look, problems);
    checkScaledNormals(*geometry, at, look);
    geometries.push_back(geometry);
  }
  if (osg::Transform* transform = node.asTransform()) checkTransform(*transform, problems);
  if (dynamic_cast<osgAnimation::Bone*>(&node) && !at.inSkeleton)
    problems.push_back(Problem(Problem::BONE_OUTSIDE_SKELETON, &node,
                               "A bone without a skeleton above it: nothing animates it or the skin it moves"));
  // The root is exempt below: a scene that is still empty is not reported.
  osg::Group* group = node.asGroup();
  if (group && &node != root.get() && group->getNumChildren() == 0 && pointlessWhenEmpty(*group))
    problems.push_back(Problem(Problem::EMPTY_GROUP, &node, group->asGeode() ? "An empty geode" : "An empty group"));
}

// The transform is told of once, however many lit geometries it scales.
void SceneCheck::checkScaledNormals(osg::Geometry& geometry, const Pending& at, const AppliedLook& look) {
  if (!at.scaling || !look.lit.on || look.keepsNormalsUnit() || !hasBoundNormals(geometry)) return;
  // The transform is marked only once the conditions hold. Otherwise an unlit geometry visited
  // first would use up its one report.
  if (!scalesTold.insert(at.scaling).second) return;
  problems.push_back(Problem(Problem::UNNORMALIZED_SCALE, at.scaling,
                             "It scales lit geometry, and neither GL_NORMALIZE nor GL_RESCALE_NORMAL is on: "
                             "drawn too bright or too dark"));
}

void SceneCheck::checkTextures(osg::Node& owner, const osg::StateSet& stateSet) {
  for (unsigned int unit = 0; unit < stateSet.getNumTextureAttributeLists(); ++unit) {
    const osg::StateAttribute* attribute = stateSet.getTextureAttribute(unit, osg::StateAttribute::TEXTURE);
    const osg::Texture* texture = attribute ? attribute->asTexture() : NULL;
    if (!texture) continue;
    // A texture can have several images, as a cube map has six; the index tells imageFix which one
    // to replace.
    for (unsigned int i = 0; i < texture->getNumImages(); ++i) checkImage(owner, *texture, i);
  }
}

void SceneCheck::checkImage(osg::Node& owner, const osg::Texture& texture, unsigned int index) {
  const osg::Image* image = texture.getImage(index);
  if (!image || image->getFileName().empty()) return;
  osg::Texture* part = const_cast<osg::Texture*>(&texture);
  if (MissingImageStandIn::isStandIn(*image)) {
    problems.push_back(Problem(Problem::MISSING_IMAGE, &owner,
                               "The image file " + image->getFileName() + " was not found: drawn white", part, index));
    return;
  }
  // insert leaves an existing entry alone, so the map keeps the first image of a name. Textures
  // that share one image object pass quietly, while a second object with the same name is
  // reported. A missing image has returned above and does not become the first.
  const std::pair<std::map<std::string, FirstImage>::iterator, bool> first =
      images.insert(std::make_pair(image->getFileName(), FirstImage{image, &owner}));
  if (first.second || first.first->second.image == image) return;
  problems.push_back(Problem(Problem::IMAGE_LOADED_TWICE, &owner,
                             "The image file " + image->getFileName() + " is loaded again apart from the one " +
                                 displayName(*first.first->second.owner) + " shows: twice the memory",
                             part, index));
}

// Bounds are compared in each geometry's own coordinates: those that NaN
// values leave without bounds are left out.
void SceneCheck::findFarLargerGeometries() {
  std::vector<std::pair<float, osg::Geometry*>> radii;
  for (osg::Geometry* geometry : geometries) {
    const float radius = geometry->getBound().radius();
    if (std::isfinite(radius) && geometry->getBound().valid()) radii.push_back(std::make_pair(radius, geometry));
  }
  // With fewer than three geometries there is no majority to measure one against.
  if (radii.size() < 3) return;
  // Only this copy is reordered, so radii stays in the order of the walk. Radii of 1, 1, 2 and 500
  // have 2 at the middle index 2: 500 is above 200 and is reported as 250 times.
  std::vector<float> sorted;
  for (const std::pair<float, osg::Geometry*>& entry : radii) sorted.push_back(entry.first);
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
  const float median = sorted[sorted.size() / 2];
  // A median of 0, from geometries that are single points, gives no size to compare with, and the
  // division below would fail.
  if (median <= 0.0f) return;
  for (const std::pair<float, osg::Geometry*>& entry : radii)
    if (entry.first > FAR_LARGER_FACTOR * median)
      problems.push_back(Problem(Problem::FAR_LARGER, entry.second,
                                 "Its bounds are " + std::to_string(static_cast<long>(entry.first / median)) +
                                     " times those of most of the scene's geometries: the views frame it and show "
                                     "the rest tiny"));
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
    // If A and B share one set and C has an equal one of its own, A enters the map, B is passed
    // over as it holds the same object, and C is reported with A's set as the one to share.
    if (entry.second || first.stateSet == owned.stateSet) continue;
    problems.push_back(Problem(Problem::UNSHARED_STATE, owned.owner.get(),
                               "Its state set equals that of " + displayName(*first.owner) + " but is not shared",
                               first.stateSet));
  }
}
