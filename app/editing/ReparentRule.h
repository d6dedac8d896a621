#ifndef REPARENTRULE_H
#define REPARENTRULE_H

#include "editing/SkeletonBinding.h"

namespace osg {
class Object;
}

/// What the dragged scene object is, as far as moving it matters.
enum class DraggedKind {
  Geometry,        // an osg::Geometry below a geode
  OtherDrawable,   // any other drawable below a geode (a shape, a text)
  Node,            // a node that is not a drawable
  Other            // anything else a tree item can show (a primitive set)
};

/// What the scene object of the item dropped on is.
enum class TargetKind {
  Geometry,   // an osg::Geometry
  Geode,      // an osg::Geode or a subclass
  Group,      // an osg::Group or a subclass that is not a geode
  Other       // any other node, a non-geometry drawable, a primitive set
};

/// Where the drop target lies relative to the dragged object in the graph.
enum class TargetRelation {
  Elsewhere,      // neither the dragged object nor below it
  Dragged,        // the dragged object itself
  BelowDragged    // reachable from the dragged object through some path
};

/// What an accepted drop does, or that it is refused.
enum class ReparentAction {
  Refuse,         // show the error text, change nothing
  MoveDrawable,   // from the old geode to the target geode
  MoveNode,       // from the old group to the target group
  Reroot          // the target becomes the scene root, the old root its last child
};

/// The texts of the error box that refuses a drop, as the user reads them.
namespace ReparentErrors {
extern const char* const GEOMETRY_HAS_NO_CHILDREN;    // nothing goes below a geometry
extern const char* const GEODE_HOLDS_GEOMETRY_ONLY;   // a geode takes geometries only
extern const char* const GEOMETRY_BELONGS_IN_GEODE;   // a geometry dropped on a group
extern const char* const DRAWABLE_BELONGS_IN_GEODE;   // another drawable dropped on a group
extern const char* const DRAGGED_NOT_SUPPORTED;       // a primitive set dragged
extern const char* const PARENT_NOT_SUPPORTED;        // dropped on a node that holds no children
extern const char* const NOT_BELOW_ITSELF;            // a move that would make a cycle
extern const char* const BONE_BELONGS_IN_CHAIN;       // a bone dropped outside bones and skeletons
extern const char* const SKELETON_KEEPS_ITS_PARTS;    // a bone or rig geometry leaving its skeleton
}

struct ReparentDecision {
  ReparentAction action;
  const char*    error;   // text of the error box when refused, else NULL
};

/// The reparenting rule for one drop; draggedIsTopItem is true when the
/// dragged item shows the scene root (it has no parent item), and binding
/// is what the move the drop asks for does to the skeletons in the scene.
ReparentDecision decideReparent(DraggedKind dragged, bool draggedIsTopItem, TargetKind target,
                                TargetRelation relation, SkeletonBinding binding);

/// What the move a drop asks for does to the skeletons: the dragged object
/// goes below the target, or, when the top item is dragged, the target
/// leaves its parents to become the root.
SkeletonBinding skeletonBindingOfDrop(const osg::Object* dragged, bool draggedIsTopItem, const osg::Object* target);

/// Kind of a dragged object, by run-time type.
DraggedKind draggedKindOf(const osg::Object* object);

/// Kind of a drop target's object, by run-time type.
TargetKind targetKindOf(const osg::Object* object);

/// Where target lies relative to dragged, following every parent of target,
/// so a node shared by several parents is seen below each of them.
TargetRelation relationBetween(const osg::Object* target, const osg::Object* dragged);

#endif
