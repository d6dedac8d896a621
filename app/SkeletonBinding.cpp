#include "SkeletonBinding.h"
#include "ReparentRule.h"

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

// Walks the moved subgraph once, each shared node a single time. A
// skeleton inside it moves along with everything it drives, so the walk
// does not go below one.
class BindingCheck {
public:
  BindingCheck(const osg::Node* moved, const osg::Node* newParent) : moved(moved), newParent(newParent) {}

  bool keepsEverySkeleton(const osg::Node* node) {
    if (!visited.insert(node).second) return true;
    if (node != moved && isSkeleton(node)) return true;
    if ((isBone(node) || dynamic_cast<const osgAnimation::RigGeometry*>(node)) && !staysWithItsSkeleton(node))
      return false;
    const osg::Group* group = node->asGroup();
    for (unsigned int i = 0; group && i < group->getNumChildren(); ++i)
      if (!keepsEverySkeleton(group->getChild(i))) return false;
    return true;
  }

private:
  const osg::Node* moved;
  const osg::Node* newParent;
  std::set<const osg::Node*> visited;

  // A skeleton inside the moved part moves along; one above it must still
  // be above the new parent.
  bool staysWithItsSkeleton(const osg::Node* node) const {
    const osg::Node* skeleton = skeletonOf(node);
    if (!skeleton || liesAtOrBelow(skeleton, moved)) return true;
    return newParent && liesAtOrBelow(newParent, skeleton);
  }
};

}

SkeletonBinding skeletonBindingOfMove(const osg::Object* moved, const osg::Object* newParent) {
  const osg::Node* movedNode = dynamic_cast<const osg::Node*>(moved);
  const osg::Node* parentNode = dynamic_cast<const osg::Node*>(newParent);
  if (!movedNode) return SkeletonBinding::Kept;
  if (isBone(movedNode) && parentNode && !isBone(parentNode) && !isSkeleton(parentNode))
    return SkeletonBinding::BoneOutOfChain;
  BindingCheck check(movedNode, parentNode);
  return check.keepsEverySkeleton(movedNode) ? SkeletonBinding::Kept : SkeletonBinding::LeavesSkeleton;
}
