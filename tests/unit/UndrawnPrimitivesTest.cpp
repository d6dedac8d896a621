/*
 * Checks that primitive sets reaching past the vertex array can be taken out of a geometry,
 * carried along with it and put back for as long as a Restored object lives. The first test sends
 * such a geometry through a stream and compares whole scenes as text before, during and after the
 * restoring. The second edits, shares and copies the geometry after setAside, then counts its sets
 * and user objects inside and outside that scope.
 */
#include <gtest/gtest.h>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/ValueObject>
#include <osgDB/Registry>
#include <sstream>

#include "ReaderChecks.h"
#include "SampleScenes.h"
#include "reading/SceneValidator.h"
#include "reading/UndrawnPrimitives.h"

namespace {

// A triangle with three sets: within, past its vertices, within.
osg::ref_ptr<osg::Geometry> partlyPast() {
  osg::ref_ptr<osg::Geometry> geometry = makeGeometry("part", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  geometry->removePrimitiveSet(0, geometry->getNumPrimitiveSets());
  geometry->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLES, 0, 3));
  // Six vertices from 0 on reach index 5, but the array ends at index 2. The points below start at
  // 1 and take two, so they end exactly on the last vertex.
  geometry->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLES, 0, 6));
  geometry->addPrimitiveSet(new osg::DrawArrays(GL_POINTS, 1, 2));
  return geometry;
}

osg::ref_ptr<osg::Node> throughTheNativeFormat(osg::Node& scene) {
  osgDB::ReaderWriter* native = osgDB::Registry::instance()->getReaderWriterForExtension("osgb");
  std::stringstream stream;
  native->writeNode(scene, stream);
  // The read result owns the node until the statement ends; the returned ref_ptr takes its own
  // reference before that.
  return native->readNode(stream).getNode();
}

}

// The sets kept aside travel with the geometry, come back in their places
// for a write, and go aside again after it.
TEST(UndrawnPrimitives, SetsKeptAsideComeBackInTheirPlacesForAWrite) {
  osg::ref_ptr<osg::Geode> original = new osg::Geode;
  original->addDrawable(partlyPast().get());
  const std::string asRead = sceneAsText(*original);

  osg::ref_ptr<osg::Geometry> geometry = partlyPast();
  UndrawnPrimitives::setAside(*geometry, SceneValidator::primitiveSetsPastArrays(*geometry));
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(geometry.get());
  osg::ref_ptr<osg::Node> arrived = throughTheNativeFormat(*geode);
  ASSERT_TRUE(arrived.valid());
  osg::Geometry* carried = arrived->asGroup()->getChild(0)->asGeometry();
  ASSERT_NE(carried, nullptr);
  EXPECT_EQ(carried->getNumPrimitiveSets(), 2u);
  EXPECT_EQ(SceneValidator::checkGeometry(*carried), "");
  ASSERT_EQ(UndrawnPrimitives::keptAside(*carried).size(), 1u);
  const std::string drawn = sceneAsText(*arrived);
  {
    // The object needs a name: an unnamed temporary would end at once, and the sets would be aside
    // again before the comparison.
    const UndrawnPrimitives::Restored restored(*arrived);
    EXPECT_EQ(sceneAsText(*arrived), asRead);
  }
  EXPECT_EQ(sceneAsText(*arrived), drawn);
  EXPECT_EQ(SceneValidator::checkGeometry(*carried), "");
}

// Another user object stays, the drawn sets keep what was edited, and a
// geometry shared twice or copied with its user data is restored once each.
TEST(UndrawnPrimitives, RestoringKeepsEditsOtherUserObjectsAndSharedStandIns) {
  osg::ref_ptr<osg::Geometry> geometry = partlyPast();
  geometry->setUserValue("owner", std::string("kept"));
  UndrawnPrimitives::setAside(*geometry, {1});
  // With the set of 6 aside, the points have moved from index 2 to index 1. Only the triangle is
  // left to draw, so restoring has to give the counts 3 and 6.
  geometry->removePrimitiveSet(1, 1);  // the user deleted the points
  osg::ref_ptr<osg::Geometry> copy = new osg::Geometry(*geometry, osg::CopyOp::SHALLOW_COPY);
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(geometry.get());
  // A walk over the children meets this geometry twice. Restoring it at both meetings would insert
  // the set of 6 twice and break the count of 2 below.
  geode->addDrawable(geometry.get());
  geode->addDrawable(copy.get());
  {
    const UndrawnPrimitives::Restored restored(*geode);
    for (osg::Geometry* each : {geometry.get(), copy.get()}) {
      ASSERT_EQ(each->getNumPrimitiveSets(), 2u);
      EXPECT_EQ(static_cast<osg::DrawArrays*>(each->getPrimitiveSet(0))->getCount(), 3);
      EXPECT_EQ(static_cast<osg::DrawArrays*>(each->getPrimitiveSet(1))->getCount(), 6);
      ASSERT_NE(each->getUserDataContainer(), nullptr);
      EXPECT_EQ(each->getUserDataContainer()->getNumUserObjects(), 1u) << "only the stand-in goes";
    }
  }
  // Past the scope, both geometries must be back to one drawn set and one kept aside, although
  // they began with a shared container.
  for (osg::Geometry* each : {geometry.get(), copy.get()}) {
    EXPECT_EQ(each->getNumPrimitiveSets(), 1u);
    EXPECT_EQ(UndrawnPrimitives::keptAside(*each).size(), 1u);
    std::string owner;
    EXPECT_TRUE(each->getUserValue("owner", owner) && owner == "kept");
  }
}
