#include <gtest/gtest.h>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osg/ShapeDrawable>
#include <osg/Switch>

#include "tree/RowAfterDelete.h"
#include "editing/SceneEditRule.h"

TEST(SceneEditRule, DecidesEachEditForEachKindOfRow) {
  using E = SceneEdit;
  using K = RowKind;
  using P = EditPlace;
  const struct Case {
    E edit;
    K kind;
    bool top;
    K topKind;
    P place;
  } cases[] = {
      // Delete: anything but the top row.
      {E::Delete, K::Node, false, K::Group, P::SelectedRow},
      {E::Delete, K::Geode, false, K::Group, P::SelectedRow},
      {E::Delete, K::Drawable, false, K::Geode, P::SelectedRow},
      {E::Delete, K::PrimitiveSet, false, K::Geode, P::SelectedRow},
      {E::Delete, K::Group, true, K::Group, P::Refused},
      {E::Delete, K::Geode, true, K::Geode, P::Refused},
      // Duplicate: nodes and drawables that have a parent.
      {E::Duplicate, K::Group, false, K::Group, P::SelectedRow},
      {E::Duplicate, K::Drawable, false, K::Group, P::SelectedRow},
      {E::Duplicate, K::PrimitiveSet, false, K::Group, P::Refused},
      {E::Duplicate, K::Group, true, K::Group, P::Refused},
      // Group and Add Transform: nodes that are not drawables, the top row
      // too (the new parent becomes the root).
      {E::Group, K::Node, false, K::Group, P::SelectedRow},
      {E::Group, K::Geode, true, K::Geode, P::SelectedRow},
      {E::Group, K::Drawable, false, K::Group, P::Refused},
      {E::Group, K::PrimitiveSet, false, K::Group, P::Refused},
      {E::AddTransform, K::Geode, false, K::Group, P::SelectedRow},
      {E::AddTransform, K::Group, true, K::Group, P::SelectedRow},
      {E::AddTransform, K::Drawable, false, K::Group, P::Refused},
      // Import: into the selected group, else into the top row's group.
      {E::Import, K::Group, false, K::Group, P::SelectedRow},
      {E::Import, K::Group, true, K::Group, P::SelectedRow},
      {E::Import, K::Geode, false, K::Group, P::TopRow},
      {E::Import, K::Drawable, false, K::Group, P::TopRow},
      {E::Import, K::Node, false, K::Group, P::TopRow},
      {E::Import, K::Geode, true, K::Geode, P::Refused},
      {E::Import, K::Drawable, false, K::Geode, P::Refused},
      {E::Import, K::Node, true, K::Node, P::Refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "edit " << int(c.edit) << " on kind " << int(c.kind) << (c.top ? " (top)" : "")
                                    << " below top kind " << int(c.topKind));
    const EditDecision decision = decideSceneEdit(c.edit, SelectedRow{c.kind, c.top, c.topKind});
    EXPECT_EQ(decision.place, c.place);
    // Every refusal says why, for the message that a key press shows.
    EXPECT_EQ(decision.error != NULL, c.place == P::Refused);
  }
}

TEST(SceneEditRule, RowKindsFollowTheRunTimeType) {
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  osg::ref_ptr<osg::ShapeDrawable> shape = new osg::ShapeDrawable(new osg::Sphere);
  osg::ref_ptr<osg::DrawArrays> primitives = new osg::DrawArrays(GL_LINES, 0, 2);
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  osg::ref_ptr<osg::Switch> switchNode = new osg::Switch;
  osg::ref_ptr<osg::MatrixTransform> transform = new osg::MatrixTransform;
  osg::ref_ptr<osg::Node> leaf = new osg::Node;
  const struct Case {
    const osg::Object* object;
    RowKind kind;
  } cases[] = {
      {geometry.get(), RowKind::Drawable}, {shape.get(), RowKind::Drawable},  {primitives.get(), RowKind::PrimitiveSet},
      {geode.get(), RowKind::Geode},       {switchNode.get(), RowKind::Group}, {transform.get(), RowKind::Group},
      {leaf.get(), RowKind::Node},
  };
  for (const Case& c : cases) EXPECT_EQ(rowKindOf(c.object), c.kind) << c.object->className();
}

TEST(RowAfterDelete, TakesTheNextSiblingElseThePreviousElseTheParent) {
  const struct Case {
    unsigned int index;
    unsigned int count;
    bool parent;
    unsigned int selected;
  } cases[] = {
      {0, 3, false, 0},  // the second row moves up into place
      {1, 3, false, 1},
      {2, 3, false, 1},  // the last row gives way to the one before it
      {1, 2, false, 0},
      {0, 1, true, 0},   // an only child gives way to its parent
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.index << " of " << c.count);
    const RowAfterDelete row = rowAfterDelete(c.index, c.count);
    EXPECT_EQ(row.parent, c.parent);
    if (!c.parent) {
      EXPECT_EQ(row.index, c.selected);
    }
  }
}
