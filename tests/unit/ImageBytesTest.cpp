/*
 * Checks the byte total that imageBytesOf gives for a scene, with images reached through state
 * sets of a node and of drawables.
 */
#include <gtest/gtest.h>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Texture2D>

#include "CountedGeode.h"
#include "reading/ImageBytes.h"

namespace {

osg::ref_ptr<osg::Image> imageOf(int side, GLenum format) {
  osg::ref_ptr<osg::Image> image = new osg::Image;
  // One layer of unsigned bytes takes side * side * channels: 64 * 64 * 4 for RGBA, 32 * 32 * 1
  // for luminance.
  image->allocateImage(side, side, 1, format, GL_UNSIGNED_BYTE);
  return image;
}

}

// Each image counts once, whoever shares it: two units of one state, two
// drawables of one state, and a node with 2^24 paths to it.
TEST(ImageBytes, CountsEachImageOnceWhateverSharesIt) {
  osg::ref_ptr<osg::Image> wood = imageOf(64, GL_RGBA);     // 16,384 bytes
  osg::ref_ptr<osg::Image> stone = imageOf(32, GL_LUMINANCE);  // 1,024 bytes
  osg::ref_ptr<osg::StateSet> look = new osg::StateSet;
  look->setTextureAttributeAndModes(0, new osg::Texture2D(wood.get()));
  // A second texture object around the same image: counting by texture would add wood twice.
  look->setTextureAttributeAndModes(1, new osg::Texture2D(wood.get()));
  CountedLevels scene = makeCountedLevels(24);
  scene.triangle->setStateSet(look.get());
  osg::ref_ptr<osg::Geometry> other = new osg::Geometry;
  other->setStateSet(look.get());
  scene.bottom->addDrawable(other.get());
  scene.root->getOrCreateStateSet()->setTextureAttributeAndModes(0, new osg::Texture2D(stone.get()));

  EXPECT_EQ(imageBytesOf(*scene.root), 16384u + 1024u);
  // The right sum alone would not rule out a walk along every path that skips images already
  // counted.
  EXPECT_LE(scene.bottom->touches, 2u) << "the walk goes down each node once";
}

TEST(ImageBytes, ASceneWithoutTexturesHasNone) {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  // Neither the geode nor the geometry has a state set, so the count must cope with null ones.
  geode->addDrawable(new osg::Geometry);
  EXPECT_EQ(imageBytesOf(*geode), 0u);
}
