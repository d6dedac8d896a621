/*
 * Checks the rules for dropping one item of the scene tree on another. The decision itself is a
 * plain function of enum values, so tables of cases drive decideReparent first without any scene.
 * The inputs of that decision are then checked one by one on real scene objects: the kind of the
 * dragged and of the target object, the relation between them, and whether the move would part a
 * skeleton from what belongs to it. AnimatedScene supplies the character for the skeleton cases.
 */
#include <gtest/gtest.h>
#include <osg/Billboard>
#include <osg/Geode>
#include <osg/Group>
#include <osg/MatrixTransform>
#include <osg/ShapeDrawable>
#include <osg/Switch>
#include <osgAnimation/Bone>
#include <osgAnimation/RigGeometry>
#include <osgAnimation/Skeleton>

#include "MarkerDrawable.h"
#include "SampleScenes.h"
#include "editing/ReparentRule.h"
#include "tree/SceneLabels.h"

using namespace ReparentErrors;

namespace {

// An accepted move has a null error, and a std::string must not be built from null, so it becomes
// the empty text. The tables treat their NULL the same way, which makes the comparison one of
// contents and not of addresses.
std::string errorOf(const ReparentDecision& decision) {
  return decision.error ? decision.error : "";
}

}

TEST(ReparentRule, DecidesEachDraggedKindOnEachTargetKind) {
  using D = DraggedKind;
  using T = TargetKind;
  using R = TargetRelation;
  using A = ReparentAction;
  // One row is one call of decideReparent and its answer. The rows also fix which reason wins when
  // several apply: a node dropped on itself gets NOT_BELOW_ITSELF if it is a group, but
  // GEODE_HOLDS_GEOMETRY_ONLY if it is a geode, because the target's type is judged before the
  // relation.
  struct Case {
    D dragged;
    bool top;
    T target;
    R relation;
    A action;
    const char* error;
  } cases[] = {
    // Nothing goes below a geometry, whatever is dragged.
    {D::Geometry, false, T::Geometry, R::Elsewhere, A::Refuse, GEOMETRY_HAS_NO_CHILDREN},
    {D::Geometry, false, T::Geometry, R::Dragged, A::Refuse, GEOMETRY_HAS_NO_CHILDREN},
    {D::Node, false, T::Geometry, R::BelowDragged, A::Refuse, GEOMETRY_HAS_NO_CHILDREN},
    {D::Node, true, T::Geometry, R::BelowDragged, A::Refuse, GEOMETRY_HAS_NO_CHILDREN},
    // A geode takes geometries only.
    {D::Geometry, false, T::Geode, R::Elsewhere, A::MoveDrawable, NULL},
    {D::OtherDrawable, false, T::Geode, R::Elsewhere, A::Refuse, GEODE_HOLDS_GEOMETRY_ONLY},
    {D::Node, false, T::Geode, R::Elsewhere, A::Refuse, GEODE_HOLDS_GEOMETRY_ONLY},
    {D::Node, false, T::Geode, R::Dragged, A::Refuse, GEODE_HOLDS_GEOMETRY_ONLY},
    {D::Node, true, T::Geode, R::BelowDragged, A::Refuse, GEODE_HOLDS_GEOMETRY_ONLY},
    {D::Other, false, T::Geode, R::Elsewhere, A::Refuse, GEODE_HOLDS_GEOMETRY_ONLY},
    // A top-level geometry has no geode to leave.
    {D::Geometry, true, T::Geode, R::Elsewhere, A::Refuse, NOT_BELOW_ITSELF},
    // A group takes nodes that are not drawables.
    {D::Geometry, false, T::Group, R::Elsewhere, A::Refuse, GEOMETRY_BELONGS_IN_GEODE},
    {D::OtherDrawable, false, T::Group, R::Elsewhere, A::Refuse, DRAWABLE_BELONGS_IN_GEODE},
    {D::Other, false, T::Group, R::Elsewhere, A::Refuse, DRAGGED_NOT_SUPPORTED},
    {D::Node, false, T::Group, R::Elsewhere, A::MoveNode, NULL},
    {D::Node, false, T::Group, R::Dragged, A::Refuse, NOT_BELOW_ITSELF},
    {D::Node, false, T::Group, R::BelowDragged, A::Refuse, NOT_BELOW_ITSELF},
    // The root goes below one of its own groups by giving up its place.
    {D::Node, true, T::Group, R::BelowDragged, A::Reroot, NULL},
    {D::Node, true, T::Group, R::Dragged, A::Refuse, NOT_BELOW_ITSELF},
    // Any other parent is refused, whatever is dragged.
    {D::Node, false, T::Other, R::Elsewhere, A::Refuse, PARENT_NOT_SUPPORTED},
    {D::Geometry, false, T::Other, R::BelowDragged, A::Refuse, PARENT_NOT_SUPPORTED},
    {D::Node, true, T::Other, R::BelowDragged, A::Refuse, PARENT_NOT_SUPPORTED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dragged " << int(c.dragged) << (c.top ? " (top)" : "") << " on target "
                                    << int(c.target) << ", relation " << int(c.relation));
    // The binding is held at Kept so that the kinds and the relation alone decide. The next test
    // varies it.
    const ReparentDecision decision = decideReparent(c.dragged, c.top, c.target, c.relation, SkeletonBinding::Kept);
    EXPECT_EQ(decision.action, c.action);
    EXPECT_EQ(errorOf(decision), c.error ? c.error : "");
  }
}

TEST(ReparentRule, AMoveThatTearsASkeletonApartIsRefusedAfterTheTypeRules) {
  using D = DraggedKind;
  using T = TargetKind;
  using R = TargetRelation;
  using B = SkeletonBinding;
  using A = ReparentAction;
  // The same row with the skeleton binding added. A binding other than Kept can turn an accepted
  // move into a refused one, but it never replaces a reason the types already gave: a node going
  // to a geode is told about the geode even when it would also leave its skeleton.
  struct Case {
    D dragged;
    bool top;
    T target;
    R relation;
    B binding;
    A action;
    const char* error;
  } cases[] = {
    // Every kind of accepted move is refused when it breaks a skeleton.
    {D::Node, false, T::Group, R::Elsewhere, B::BoneOutOfChain, A::Refuse, BONE_BELONGS_IN_CHAIN},
    {D::Node, false, T::Group, R::Elsewhere, B::LeavesSkeleton, A::Refuse, SKELETON_KEEPS_ITS_PARTS},
    {D::Geometry, false, T::Geode, R::Elsewhere, B::LeavesSkeleton, A::Refuse, SKELETON_KEEPS_ITS_PARTS},
    {D::Node, true, T::Group, R::BelowDragged, B::LeavesSkeleton, A::Refuse, SKELETON_KEEPS_ITS_PARTS},
    // A move the types refuse keeps its own reason.
    {D::Node, false, T::Geode, R::Elsewhere, B::LeavesSkeleton, A::Refuse, GEODE_HOLDS_GEOMETRY_ONLY},
    {D::Node, false, T::Group, R::BelowDragged, B::BoneOutOfChain, A::Refuse, NOT_BELOW_ITSELF},
    {D::Geometry, false, T::Group, R::Elsewhere, B::LeavesSkeleton, A::Refuse, GEOMETRY_BELONGS_IN_GEODE},
    // Kept skeletons leave every accepted move as it was.
    {D::Node, false, T::Group, R::Elsewhere, B::Kept, A::MoveNode, NULL},
    {D::Geometry, false, T::Geode, R::Elsewhere, B::Kept, A::MoveDrawable, NULL},
    {D::Node, true, T::Group, R::BelowDragged, B::Kept, A::Reroot, NULL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dragged " << int(c.dragged) << (c.top ? " (top)" : "") << " on target "
                                    << int(c.target) << ", relation " << int(c.relation) << ", binding "
                                    << int(c.binding));
    // Here the binding comes from the row. The action is compared as well as the error, since a
    // refusal needs both to be right.
    const ReparentDecision decision = decideReparent(c.dragged, c.top, c.target, c.relation, c.binding);
    EXPECT_EQ(decision.action, c.action);
    EXPECT_EQ(errorOf(decision), c.error ? c.error : "");
  }
}

TEST(ReparentRule, KindsFollowTheRunTimeTypeSoSubclassesCountAsTheirBase) {
  // Three vertices are enough for a geometry with a primitive set, which is needed below as an
  // object that is neither node nor drawable.
  osg::ref_ptr<osg::Geometry> geometry = makeGeometry("g", {osg::Vec3(), osg::Vec3(1, 0, 0), osg::Vec3(0, 1, 0)});
  osg::ref_ptr<osg::ShapeDrawable> shape = new osg::ShapeDrawable(new osg::Sphere);
  osg::ref_ptr<MarkerDrawable> marker = new MarkerDrawable;
  osg::ref_ptr<osg::Billboard> billboard = new osg::Billboard;
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  osg::ref_ptr<osg::Group> group = new osg::Group;
  osg::ref_ptr<osg::Switch> switchNode = new osg::Switch;
  osg::ref_ptr<osg::MatrixTransform> transform = new osg::MatrixTransform;
  osg::ref_ptr<osg::Node> plain = new osg::Node;
  // A plain pointer is enough, since the geometry owns the primitive set and outlives the loop.
  osg::PrimitiveSet* primitiveSet = geometry->getPrimitiveSet(0);

  // Each object is asked in both roles, and the answers need not match. A plain node may be
  // dragged but has no place for children, so as a target it is Other. A billboard is a geode and
  // a switch is a group by inheritance, so they get the kinds of those bases.
  struct Case {
    const osg::Object* object;
    DraggedKind dragged;
    TargetKind target;
  } cases[] = {
    {geometry.get(), DraggedKind::Geometry, TargetKind::Geometry},
    {shape.get(), DraggedKind::Geometry, TargetKind::Geometry},   // shapes are built as geometries
    {marker.get(), DraggedKind::OtherDrawable, TargetKind::Other},
    {billboard.get(), DraggedKind::Node, TargetKind::Geode},
    {geode.get(), DraggedKind::Node, TargetKind::Geode},
    {group.get(), DraggedKind::Node, TargetKind::Group},
    {switchNode.get(), DraggedKind::Node, TargetKind::Group},
    {transform.get(), DraggedKind::Node, TargetKind::Group},
    {plain.get(), DraggedKind::Node, TargetKind::Other},
    {primitiveSet, DraggedKind::Other, TargetKind::Other},
  };
  for (const Case& c : cases) {
    // Names the failing row by the object's type, as the rows have no text of their own.
    SCOPED_TRACE(qualifiedTypeName(*c.object));
    EXPECT_EQ(draggedKindOf(c.object), c.dragged);
    EXPECT_EQ(targetKindOf(c.object), c.target);
  }
}

TEST(ReparentRule, SeesTheTargetBelowTheDraggedThroughAnyOfItsParents) {
  // top -> a -> shared -> inner and top -> b -> shared: inner lies below a
  // and below b, though each tree item of it sits below only one of them.
  osg::ref_ptr<osg::Group> top = new osg::Group, a = new osg::Group, b = new osg::Group, shared = new osg::Group,
                           inner = new osg::Group, other = new osg::Group;
  // The shared group gets two parents here, so a search that followed just the first parent would
  // find a and miss b.
  top->addChild(a.get());
  top->addChild(b.get());
  top->addChild(other.get());
  a->addChild(shared.get());
  b->addChild(shared.get());
  shared->addChild(inner.get());
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  osg::ref_ptr<osg::Geometry> geometry = makeGeometry("g", {osg::Vec3()});
  geode->addDrawable(geometry.get());
  inner->addChild(geode.get());

  // The relation is that of the target as seen from the dragged object, so the order matters:
  // inner is below a, but a is Elsewhere when shared is dragged, because a lies above it. The
  // geometry is found below b by way of geode, inner and shared. Its primitive set counts as
  // Elsewhere although its geometry lies below b.
  struct Case {
    const osg::Object* target;
    const osg::Object* dragged;
    TargetRelation relation;
  } cases[] = {
    {a.get(), a.get(), TargetRelation::Dragged},
    {inner.get(), a.get(), TargetRelation::BelowDragged},
    {inner.get(), b.get(), TargetRelation::BelowDragged},
    {shared.get(), top.get(), TargetRelation::BelowDragged},
    {geometry.get(), b.get(), TargetRelation::BelowDragged},
    {geometry->getPrimitiveSet(0), b.get(), TargetRelation::Elsewhere},
    {other.get(), a.get(), TargetRelation::Elsewhere},
    {a.get(), shared.get(), TargetRelation::Elsewhere},
    {top.get(), inner.get(), TargetRelation::Elsewhere},
  };
  // The groups carry no names, so the index is what identifies a failing row.
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    SCOPED_TRACE(testing::Message() << "case " << i);
    EXPECT_EQ(relationBetween(cases[i].target, cases[i].dragged), cases[i].relation);
  }
}

// The shape of an animated character: a skeleton with a chain of bones and,
// beside them, the rig geometry they deform; a second skeleton and plain
// nodes outside both.
struct AnimatedScene {
  // The members are created in the order they are declared, all before the constructor links them.
  // The references keep each object alive as long as the scene, so the tests can put plain
  // pointers into their tables.
  osg::ref_ptr<osg::Group> root = new osg::Group;
  osg::ref_ptr<osgAnimation::Skeleton> skeleton = new osgAnimation::Skeleton;
  osg::ref_ptr<osgAnimation::Bone> hip = new osgAnimation::Bone("hip");
  osg::ref_ptr<osgAnimation::Bone> knee = new osgAnimation::Bone("knee");
  osg::ref_ptr<osg::MatrixTransform> onKnee = new osg::MatrixTransform;   // a prop carried by a bone
  osg::ref_ptr<osg::MatrixTransform> body = new osg::MatrixTransform;     // holds the skin
  osg::ref_ptr<osg::Geode> skinGeode = new osg::Geode;
  osg::ref_ptr<osgAnimation::RigGeometry> skin = new osgAnimation::RigGeometry;
  // Kept as a member so that a test can offer a primitive set as the moved object.
  osg::ref_ptr<osg::DrawArrays> skinTriangles = new osg::DrawArrays(GL_TRIANGLES, 0, 3);
  osg::ref_ptr<osg::Geode> kneeGeode = new osg::Geode;                    // another geode of the skeleton
  osg::ref_ptr<osgAnimation::Skeleton> otherSkeleton = new osgAnimation::Skeleton;
  osg::ref_ptr<osgAnimation::Bone> otherBone = new osgAnimation::Bone("other");
  osg::ref_ptr<osg::MatrixTransform> lamp = new osg::MatrixTransform;
  osg::ref_ptr<osg::Geode> looseGeode = new osg::Geode;

  // Gives this tree: the root holds both skeletons, the lamp and the loose geode. The first
  // skeleton holds the hip and the body. Below the hip is the knee with its prop and its geode,
  // and below the body is the geode with the skin. The skin is therefore in the skeleton without
  // being below a bone.
  AnimatedScene() {
    root->addChild(skeleton.get());
    skeleton->addChild(hip.get());
    hip->addChild(knee.get());
    knee->addChild(onKnee.get());
    knee->addChild(kneeGeode.get());
    skeleton->addChild(body.get());
    body->addChild(skinGeode.get());
    skinGeode->addDrawable(skin.get());
    skin->addPrimitiveSet(skinTriangles.get());
    root->addChild(otherSkeleton.get());
    otherSkeleton->addChild(otherBone.get());
    root->addChild(lamp.get());
    root->addChild(looseGeode.get());
  }
};

// Two rules meet here. A bone needs a bone or a skeleton as its parent, and a bone or a rig
// geometry has to stay below the skeleton it has now. The knee below the body stays in its
// skeleton but breaks the first rule, so it is BoneOutOfChain. The hip below the other skeleton
// keeps the first and breaks the second, so it is LeavesSkeleton.
TEST(ReparentRule, BonesAndRigGeometriesStayWithTheSkeletonThatDrivesThem) {
  AnimatedScene s;
  using B = SkeletonBinding;
  // The hip below the lamp would break both rules, and the answer is BoneOutOfChain, so the
  // parent's type is judged first. With no new parent at all the answer is LeavesSkeleton. The
  // skin may go to any geode of its skeleton, even one below a bone, and a skeleton may go
  // anywhere because it takes its parts along.
  struct Case {
    const char* what;
    const osg::Object* moved;
    const osg::Object* newParent;   // NULL: moved becomes the root
    B binding;
  } cases[] = {
    {"a bone to a bone of its skeleton", s.knee.get(), s.hip.get(), B::Kept},
    {"a bone to its skeleton", s.knee.get(), s.skeleton.get(), B::Kept},
    {"a bone below a plain transform of its skeleton", s.knee.get(), s.body.get(), B::BoneOutOfChain},
    {"a bone below a transform outside", s.hip.get(), s.lamp.get(), B::BoneOutOfChain},
    {"a bone to another skeleton", s.hip.get(), s.otherSkeleton.get(), B::LeavesSkeleton},
    {"a bone to another skeleton's bone", s.knee.get(), s.otherBone.get(), B::LeavesSkeleton},
    {"a bone as the root", s.hip.get(), NULL, B::LeavesSkeleton},
    {"a group holding the skin out of the skeleton", s.body.get(), s.lamp.get(), B::LeavesSkeleton},
    {"a group holding the skin as the root", s.body.get(), NULL, B::LeavesSkeleton},
    {"a group holding the skin below a bone", s.body.get(), s.knee.get(), B::Kept},
    {"the skin to a geode outside", s.skin.get(), s.looseGeode.get(), B::LeavesSkeleton},
    {"the skin to a geode of its skeleton", s.skin.get(), s.kneeGeode.get(), B::Kept},
    {"the whole skeleton", s.skeleton.get(), s.lamp.get(), B::Kept},
    {"the whole skeleton as the root", s.skeleton.get(), NULL, B::Kept},
    {"a prop off a bone", s.onKnee.get(), s.lamp.get(), B::Kept},
    {"a plain node into the skeleton", s.lamp.get(), s.hip.get(), B::Kept},
    {"a primitive set of the skin", s.skinTriangles.get(), s.lamp.get(), B::Kept},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Nothing is moved: the function judges a move that has not happened yet, so the rows share
    // one scene and do not depend on their order.
    EXPECT_EQ(skeletonBindingOfMove(c.moved, c.newParent), c.binding);
  }
}

TEST(ReparentRule, ADropOfTheTopItemMovesTheTargetOutToTheTop) {
  AnimatedScene s;
  // Dropping the root on the body makes the body the new root, so it is the body that is judged as
  // moved. It would take the skin away from the skeleton.
  EXPECT_EQ(skeletonBindingOfDrop(s.root.get(), true, s.body.get()), SkeletonBinding::LeavesSkeleton);
  // Here the skeleton itself comes out to the top, with its bones and its skin, so nothing is
  // parted.
  EXPECT_EQ(skeletonBindingOfDrop(s.root.get(), true, s.skeleton.get()), SkeletonBinding::Kept);
  // Without the top flag the dragged object is the one that moves: the body would carry the skin
  // to the lamp. In the reverse drop below, the lamp joins the skeleton and takes nothing out of
  // it.
  EXPECT_EQ(skeletonBindingOfDrop(s.body.get(), false, s.lamp.get()), SkeletonBinding::LeavesSkeleton);
  EXPECT_EQ(skeletonBindingOfDrop(s.lamp.get(), false, s.body.get()), SkeletonBinding::Kept);
}
