#ifndef SKELETONBINDING_H
#define SKELETONBINDING_H

namespace osg {
class Object;
}

/// What moving a part of the scene does to the skeletons that drive bones
/// and rig geometries. The animation library finds a rig geometry's
/// skeleton and the skeleton's bones once, at the first update, and a
/// bone's place in the skeleton from its parent bone at every update; it
/// relies on these staying where it found them.
enum class SkeletonBinding {
  Kept,              // every bone and rig geometry stays below the skeleton that drives it
  BoneOutOfChain,    // a bone would hang below a node that is neither a bone nor a skeleton
  LeavesSkeleton     // a bone or a rig geometry would leave the skeleton that drives it
};

/// The binding after moved leaves its parents for newParent, or becomes
/// the scene root when newParent is NULL. Objects that are not nodes bind
/// nothing.
SkeletonBinding skeletonBindingOfMove(const osg::Object* moved, const osg::Object* newParent);

#endif
