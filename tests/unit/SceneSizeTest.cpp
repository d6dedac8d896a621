/*
 * Checks that SceneSize counts distinct objects and not the paths that lead to them, and that an
 * empty group still counts as a node.
 */
#include <gtest/gtest.h>

#include "SampleScenes.h"
#include "document/SceneSize.h"

#include <osg/Group>
#include <osg/PositionAttitudeTransform>

TEST(SceneSize, CountsEachNodeAndEachGeometrysVerticesOnceHoweverShared) {
  osg::ref_ptr<osg::Geometry> triangle = makeGeometry("triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  osg::ref_ptr<osg::Geometry> quad = makeGeometry("quad", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(triangle.get());
  geode->addDrawable(quad.get());
  geode->addDrawable(triangle.get());   // the same geometry twice
  osg::ref_ptr<osg::PositionAttitudeTransform> left = new osg::PositionAttitudeTransform;
  osg::ref_ptr<osg::PositionAttitudeTransform> right = new osg::PositionAttitudeTransform;
  left->addChild(geode.get());
  right->addChild(geode.get());         // the same geode under two parents
  osg::ref_ptr<osg::Group> root = new osg::Group;
  root->addChild(left.get());
  root->addChild(right.get());

  const SceneSize size = SceneSize::of(*root);
  // Counting by path would meet the geode once below each transform and give 5.
  EXPECT_EQ(size.nodes, 4);             // root, two transforms, one geode
  // 3 for the triangle and 4 for the quad. Counting each listing would give 3 + 4 + 3 = 10 for the
  // geode, and 20 for its two parents.
  EXPECT_EQ(size.vertices, 7);
}

TEST(SceneSize, AnEmptyGroupIsOneNodeWithoutVertices) {
  osg::ref_ptr<osg::Group> root = new osg::Group;
  const SceneSize size = SceneSize::of(*root);
  EXPECT_EQ(size.nodes, 1);
  EXPECT_EQ(size.vertices, 0);
}
