#include "editing/SkeletonBinding.h"
#include "editing/ReparentRule.h"

#include <osgAnimation/Bone>
#include <osgAnimation/RigGeometry>
#include <osgAnimation/Skeleton>
#include <set>

namespace {

bool isSkeleton(const osg::Node* node) {
  return dynamic_cast<const osgAnimation::Skeleton*>(node) != NULL;
}

bool isBone(const osg::Node* node) {
  return dynamic_cast<const osgAnimation::Bone*>(node) != NULL;
}

// The skeleton the library drives the node from: the nearest one above it
// along its first parents, as the library looks for it.
const osg::Node* skeletonOf(const osg::Node* node) {
  for (const osg::Node* above = node; above->getNumParents() != 0;) {
    above = above->getParent(0);
    if (isSkeleton(above)) return above;
  }
  return NULL;
}

bool liesAtOrBelow(const osg::Node* node, const osg::Node* ancestor) {
  return relationBetween(node, ancestor) != TargetRelation::Elsewhere;
}

// Whether a bone or a rig geometry below moved is driven by a skeleton
// that, once moved hangs below newParent, is no longer above it. A skeleton
// inside the moved part moves along; one above it must be above newParent.
bool leavesItsSkeleton(const osg::Node* node, const osg::Node* moved, const osg::Node* newParent) {
  const osg::Node* skeleton = skeletonOf(node);
  if (!skeleton || liesAtOrBelow(skeleton, moved)) return false;
  return !newParent || !liesAtOrBelow(newParent, skeleton);
}

// Walks the moved subgraph, each shared node once; not below a skeleton
// other than moved, since everything such a skeleton drives moves with it.
bool keepsEverySkeleton(const osg::Node* node, const osg::Node* moved, const osg::Node* newParent,
                        std::set<const osg::Node*>& visited) {
  if (!visited.insert(node).second) return true;
  if (node != moved && isSkeleton(node)) return true;
  const bool driven = isBone(node) || dynamic_cast<const osgAnimation::RigGeometry*>(node);
  if (driven && leavesItsSkeleton(node, moved, newParent)) return false;
  const osg::Group* group = node->asGroup();
  for (unsigned int i = 0; group && i < group->getNumChildren(); ++i)
    if (!keepsEverySkeleton(group->getChild(i), moved, newParent, visited)) return false;
  return true;
}

}

SkeletonBinding skeletonBindingOfMove(const osg::Object* moved, const osg::Object* newParent) {
  const osg::Node* movedNode = dynamic_cast<const osg::Node*>(moved);
  const osg::Node* parentNode = dynamic_cast<const osg::Node*>(newParent);
  if (!movedNode) return SkeletonBinding::Kept;
  if (isBone(movedNode) && parentNode && !isBone(parentNode) && !isSkeleton(parentNode))
    return SkeletonBinding::BoneOutOfChain;
  std::set<const osg::Node*> visited;
  return keepsEverySkeleton(movedNode, movedNode, parentNode, visited) ? SkeletonBinding::Kept
                                                                       : SkeletonBinding::LeavesSkeleton;
}
