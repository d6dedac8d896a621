/*
 * Decides whether a dragged object may be dropped on a target and, if so, which kind of move that
 * is. The objects are first turned into kinds, a relation and a skeleton binding, and
 * decideReparent then works from those values alone. Types and relation are judged first; the
 * skeleton binding can only turn an accepted move into a refusal. The scene itself is not changed
 * here.
 */
#include "editing/ReparentRule.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <set>

namespace ReparentErrors {

const char* const GEOMETRY_HAS_NO_CHILDREN = "The Geometry Node object type can not be a parent to another Node.  ";
const char* const GEODE_HOLDS_GEOMETRY_ONLY = "The Geode object type can only be a parent to a Geometry Node.  ";
const char* const GEOMETRY_BELONGS_IN_GEODE = "The Geometry Node object type can only be a child of a Geode object.  ";
const char* const DRAWABLE_BELONGS_IN_GEODE = "The Drawable object type can only be a child of a Geode object.  ";
const char* const DRAGGED_NOT_SUPPORTED = "The dragged object type is not supported by the reparenting operation.  ";
const char* const PARENT_NOT_SUPPORTED =
    "The Node type for the newly selected parent is not supported by the reparenting operation.  ";
const char* const NOT_BELOW_ITSELF = "An object can not be moved below itself.  ";
const char* const BONE_BELONGS_IN_CHAIN = "The Bone object type can only be a child of a Bone or a Skeleton object.  ";
const char* const SKELETON_KEEPS_ITS_PARTS =
    "Bones and rig geometries can not be moved out of the Skeleton that animates them.  ";

}

using namespace ReparentErrors;

namespace {

ReparentDecision refuse(const char* error) {
  return ReparentDecision{ReparentAction::Refuse, error};
}

// An accepted move has NULL for its message, so the action must be looked at before the text is
// used.
ReparentDecision accept(ReparentAction action) {
  return ReparentDecision{action, NULL};
}

// The dragged kind is judged before the relation, so a geometry dropped on a plain group gets the
// message about geodes wherever that group lies.
ReparentDecision decideForGroup(DraggedKind dragged, bool draggedIsTopItem, TargetRelation relation) {
  switch (dragged) {
    case DraggedKind::Geometry: return refuse(GEOMETRY_BELONGS_IN_GEODE);
    case DraggedKind::OtherDrawable: return refuse(DRAWABLE_BELONGS_IN_GEODE);
    case DraggedKind::Other: return refuse(DRAGGED_NOT_SUPPORTED);
    case DraggedKind::Node: break;
  }
  // This has to come before the top item's exception, which would otherwise accept the root
  // dropped on itself.
  if (relation == TargetRelation::Dragged) return refuse(NOT_BELOW_ITSELF);
  // Only the root may go below one of its own groups: that group becomes
  // the root, so the graph stays free of cycles.
  if (draggedIsTopItem) return accept(ReparentAction::Reroot);
  // Moving any other node here would close a cycle. With A above B and neither the top item,
  // dragging A onto B is refused, while dragging B onto A is Elsewhere and becomes MoveNode.
  if (relation == TargetRelation::BelowDragged) return refuse(NOT_BELOW_ITSELF);
  return accept(ReparentAction::MoveNode);
}

// Whether ancestor is node or lies above it on some parent path; each
// node is visited once, so shared subgraphs cost no more than a tree.
bool reachesUpwards(const osg::Node* node, const osg::Node* ancestor, std::set<const osg::Node*>& visited) {
  if (node == ancestor) return true;
  // A node met before needs no second search: had it led to ancestor, the whole search would have
  // ended there with true.
  if (!visited.insert(node).second) return false;
  for (unsigned int i = 0; i < node->getNumParents(); ++i)
    if (reachesUpwards(node->getParent(i), ancestor, visited)) return true;
  return false;
}

// A move the types allow may still tear a skeleton apart.
ReparentDecision keepingSkeletons(ReparentDecision decision, SkeletonBinding binding) {
  // A refusal by type keeps its own message, whatever the binding.
  if (decision.action == ReparentAction::Refuse) return decision;
  switch (binding) {
    case SkeletonBinding::BoneOutOfChain: return refuse(BONE_BELONGS_IN_CHAIN);
    case SkeletonBinding::LeavesSkeleton: return refuse(SKELETON_KEEPS_ITS_PARTS);
    case SkeletonBinding::Kept: break;
  }
  return decision;
}

ReparentDecision decideByTypes(DraggedKind dragged, bool draggedIsTopItem, TargetKind target,
                               TargetRelation relation) {
  switch (target) {
    case TargetKind::Geometry: return refuse(GEOMETRY_HAS_NO_CHILDREN);
    case TargetKind::Geode:
      if (dragged != DraggedKind::Geometry) return refuse(GEODE_HOLDS_GEOMETRY_ONLY);
      if (draggedIsTopItem || relation != TargetRelation::Elsewhere) return refuse(NOT_BELOW_ITSELF);
      return accept(ReparentAction::MoveDrawable);
    case TargetKind::Group: return decideForGroup(dragged, draggedIsTopItem, relation);
    case TargetKind::Other: break;
  }
  // TargetKind::Other ends here, and so would a kind that has no case above: what has no rule is
  // refused.
  return refuse(PARENT_NOT_SUPPORTED);
}

}

ReparentDecision decideReparent(DraggedKind dragged, bool draggedIsTopItem, TargetKind target,
                                TargetRelation relation, SkeletonBinding binding) {
  return keepingSkeletons(decideByTypes(dragged, draggedIsTopItem, target, relation), binding);
}

SkeletonBinding skeletonBindingOfDrop(const osg::Object* dragged, bool draggedIsTopItem, const osg::Object* target) {
  // Dropping the top item makes the target the new root, so it is the target that leaves its
  // parents. Its binding is the one checked, with NULL because it gets no parent.
  return draggedIsTopItem ? skeletonBindingOfMove(target, NULL) : skeletonBindingOfMove(dragged, target);
}

// The tests run from the most derived class down: a Geometry is a Drawable and a Drawable is a
// Node, so an earlier Node test would claim them all.
DraggedKind draggedKindOf(const osg::Object* object) {
  if (dynamic_cast<const osg::Geometry*>(object)) return DraggedKind::Geometry;
  if (dynamic_cast<const osg::Drawable*>(object)) return DraggedKind::OtherDrawable;
  if (dynamic_cast<const osg::Node*>(object)) return DraggedKind::Node;
  return DraggedKind::Other;
}

// A Geode is a Group too and has to be tested first, or it would take children under the rules for
// plain groups. A drawable that is no Geometry ends as Other.
TargetKind targetKindOf(const osg::Object* object) {
  if (dynamic_cast<const osg::Geometry*>(object)) return TargetKind::Geometry;
  if (dynamic_cast<const osg::Geode*>(object)) return TargetKind::Geode;
  if (dynamic_cast<const osg::Group*>(object)) return TargetKind::Group;
  return TargetKind::Other;
}

TargetRelation relationBetween(const osg::Object* target, const osg::Object* dragged) {
  // Identity is settled first because reachesUpwards also answers true for the node itself, which
  // would report BelowDragged and let the root through to Reroot.
  if (target == dragged) return TargetRelation::Dragged;
  const osg::Node* targetNode = dynamic_cast<const osg::Node*>(target);
  const osg::Node* draggedNode = dynamic_cast<const osg::Node*>(dragged);
  // Objects that are not nodes have no parent path to follow, so they count as unrelated.
  if (!targetNode || !draggedNode) return TargetRelation::Elsewhere;
  std::set<const osg::Node*> visited;
  return reachesUpwards(targetNode, draggedNode, visited) ? TargetRelation::BelowDragged : TargetRelation::Elsewhere;
}
