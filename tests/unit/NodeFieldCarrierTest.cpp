/*
 * Sends a particle scene through an in-memory write and read in the native format, with the
 * carrier packing before and unpacking after, and checks what arrives. One test looks for node
 * fields and user objects that must survive on the particle system. The other looks for leftovers,
 * both in the received scene and in the one that was sent.
 */
#include <gtest/gtest.h>
#include <osg/ValueObject>
#include <osgDB/Registry>
#include <sstream>

#include "ParticleScene.h"
#include "SampleScenes.h"
#include "reading/NodeFieldCarrier.h"

namespace {

// The scene through the native format as the reader hands it over.
osg::ref_ptr<osg::Node> handedOver(osg::Node& scene) {
  osgDB::ReaderWriter* native = osgDB::Registry::instance()->getReaderWriterForExtension("osgb");
  if (!native) return nullptr;
  const osg::ref_ptr<osgDB::Options> pipeable = new osgDB::Options("RobustBinaryFormat=false");
  std::stringstream stream;
  // Packing changes the given scene itself, so it must come before the write, and the caller's
  // scene stays packed afterwards.
  NodeFieldCarrier::pack(scene);
  if (!native->writeNode(scene, stream, pipeable.get()).success()) return nullptr;
  osg::ref_ptr<osg::Node> back = native->readNode(stream, pipeable.get()).getNode();
  // Until this runs, what was packed still sits among the user objects of the scene read back.
  if (back.valid()) NodeFieldCarrier::unpack(*back);
  return back;
}

// Relies on makeParticleScene putting the particle system's geode fourth under the root; NULL if
// the first drawable there is of another class.
osgParticle::ParticleSystem* systemOf(osg::Node& scene) {
  return dynamic_cast<osgParticle::ParticleSystem*>(scene.asGroup()->getChild(3)->asGeode()->getDrawable(0));
}

osg::Drawable* boxOf(osg::Node& scene) {
  return scene.asGroup()->getChild(0)->asGeode()->getDrawable(0);
}

}

TEST(NodeFieldCarrier, AParticleSystemKeepsItsNodeFieldsAndItsUserObjects) {
  ParticleScene effect = makeParticleScene();
  osg::ref_ptr<osg::StateSet> look = new osg::StateSet;
  look->setRenderBinDetails(1, "DepthSortedBin");
  effect.system->setStateSet(look.get());
  // The mask and the culling flag both differ from the library's defaults (all bits set, culling
  // on), so a field lost on the way shows up.
  effect.system->setNodeMask(0x4);
  effect.system->setCullingActive(false);
  // A user value is stored as a user object, so the system's container is already in use before
  // packing and must come back with exactly this one.
  effect.system->setUserValue("kind", std::string("exhaust"));

  osg::ref_ptr<osg::Node> back = handedOver(*effect.root);
  ASSERT_TRUE(back.valid());
  osgParticle::ParticleSystem* system = systemOf(*back);
  ASSERT_NE(system, nullptr);
  ASSERT_NE(system->getStateSet(), nullptr);
  EXPECT_EQ(system->getStateSet()->getBinName(), "DepthSortedBin");
  EXPECT_EQ(system->getNodeMask(), 0x4u);
  EXPECT_FALSE(system->getCullingActive());
  std::string kind;
  EXPECT_TRUE(system->getUserValue("kind", kind));
  EXPECT_EQ(kind, "exhaust");
  ASSERT_NE(system->getUserDataContainer(), nullptr);
  EXPECT_EQ(system->getUserDataContainer()->getNumUserObjects(), 1u) << "the carrier was left among the user objects";
}

TEST(NodeFieldCarrier, LeavesNoTraceWhereNothingIsCarried) {
  ParticleScene effect = makeParticleScene();
  effect.system->getOrCreateStateSet()->setMode(GL_BLEND, osg::StateAttribute::ON);
  boxOf(*effect.root)->getOrCreateStateSet()->setMode(GL_LIGHTING, osg::StateAttribute::OFF);

  osg::ref_ptr<osg::Node> back = handedOver(*effect.root);
  ASSERT_TRUE(back.valid());
  // A drawable that the format keeps whole carries nothing, even in the
  // scene that was sent.
  EXPECT_EQ(boxOf(*effect.root)->getUserDataContainer(), nullptr);
  ASSERT_NE(boxOf(*back)->getStateSet(), nullptr);
  EXPECT_EQ(boxOf(*back)->getStateSet()->getMode(GL_LIGHTING), osg::StateAttribute::OFF);
  // A particle system without user objects has none once it arrived.
  osgParticle::ParticleSystem* system = systemOf(*back);
  ASSERT_NE(system, nullptr);
  ASSERT_NE(system->getStateSet(), nullptr);
  EXPECT_EQ(system->getStateSet()->getMode(GL_BLEND), osg::StateAttribute::ON);
  // The container itself has to be gone, not just empty, as the system had none before packing.
  EXPECT_EQ(system->getUserDataContainer(), nullptr);
}
