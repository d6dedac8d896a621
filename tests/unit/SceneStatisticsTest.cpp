/*
 * Checks the two counts kept for a row of the statistics: unique, the objects themselves, and
 * instanced, the same objects once for each path from the top that reaches them. The scenes are
 * built with shared children so that the two differ, and the expected numbers are worked out by
 * hand from the paths. A last scene has so many paths that the count is possible only by
 * multiplying and not by visiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osg/Texture2D>

#include "SharedLevels.h"
#include "statistics/SceneStatistics.h"

namespace {

// The counts are 64 bits wide because the shared levels reach 2^40, which does not fit in 32.
struct Expected {
  const char*        what;
  unsigned long long unique;
  unsigned long long instanced;
};

// Checks the rows it is given and ignores others. A row that is not there ends this function,
// since the pointer could not be read, but the calling test goes on.
void expectRows(const SceneStatistics& statistics, const std::vector<Expected>& rows) {
  for (const Expected& row : rows) {
    SCOPED_TRACE(row.what);
    const SceneStatistics::Row* found = statistics.find(row.what);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->unique, row.unique);
    EXPECT_EQ(found->instanced, row.instanced);
  }
}

// The positions play no part: the mode and the number of vertices decide the figures. A strip of n
// vertices has n - 2 triangles, so 6 give 4.
osg::ref_ptr<osg::Geometry> withPrimitives(GLenum mode, unsigned int vertices) {
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  geometry->setVertexArray(new osg::Vec3Array(vertices));
  geometry->addPrimitiveSet(new osg::DrawArrays(mode, 0, vertices));
  return geometry;
}

}

// A geode of one kind of primitive each, under a transform that two
// groups hold, one of them twice: three paths draw everything below it.
TEST(SceneStatistics, CountsEachObjectOnceAndOncePerPathThatDrawsIt) {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(withPrimitives(GL_TRIANGLE_STRIP, 6).get());  // 4 triangles
  geode->addDrawable(withPrimitives(GL_QUADS, 8).get());           // 2 quads
  geode->addDrawable(withPrimitives(GL_LINES, 4).get());           // 2 lines
  geode->addDrawable(withPrimitives(GL_POINTS, 3).get());          // 3 points
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->allocateImage(4, 4, 1, GL_RGBA, GL_UNSIGNED_BYTE);
  osg::ref_ptr<osg::StateSet> textured = new osg::StateSet;
  textured->setTextureAttributeAndModes(0, new osg::Texture2D(image.get()));
  geode->setStateSet(textured.get());
  // The state set is used twice in the geode, by the node and by its first drawable. With three
  // paths that makes 6 instanced uses of one state set, and the same for its texture.
  geode->getDrawable(0)->setStateSet(textured.get());
  osg::ref_ptr<osg::MatrixTransform> transform = new osg::MatrixTransform;
  transform->addChild(geode.get());
  osg::ref_ptr<osg::Group> twice = new osg::Group, once = new osg::Group, top = new osg::Group;
  twice->addChild(transform.get());
  // The same child again, on purpose: each entry in the list of children is a path of its own.
  twice->addChild(transform.get());
  once->addChild(transform.get());
  top->addChild(twice.get());
  top->addChild(once.get());

  const SceneStatistics statistics = SceneStatistics::of(*top);
  // The vertices are 6 + 8 + 4 + 3 = 21, and 63 over three paths. The three groups lie above the
  // shared part and are reached once each.
  expectRows(statistics, {{"osg::Group", 3, 3},
                          {"osg::MatrixTransform", 1, 3},
                          {"osg::Geode", 1, 3},
                          {"osg::Geometry", 4, 12},
                          {"Vertices", 21, 63},
                          {"Triangles", 4, 12},
                          {"Quads", 2, 6},
                          {"Lines", 2, 6},
                          {"Points", 3, 9},
                          {"State sets", 1, 6},
                          {"Textures", 1, 6}});
  // Four by four pixels of four bytes, counted once although the texture is used six times.
  EXPECT_EQ(statistics.textureBytes, 4u * 4u * 4u);

  // Started from the lower group there is one path, so parents outside the given scene do not
  // count.
  expectRows(SceneStatistics::of(*once), {{"osg::Group", 1, 1}, {"osg::Geometry", 4, 4}, {"Triangles", 4, 4}});
}

// Forty levels that each hold the next twice reach one triangle along
// 2^40 paths; they are counted, not walked.
TEST(SceneStatistics, ASceneSharedManyTimesOverIsCountedWithoutWalkingItsPaths) {
  // The groups are reached 1, 2, 4 and so on up to 2^39 times, which adds up to 2^40 - 1; the
  // triangle below the last is reached 2^40 times.
  osg::ref_ptr<osg::Group> levels = makeSharedLevels(40);
  const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  const SceneStatistics statistics = SceneStatistics::of(*levels);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  expectRows(statistics, {{"osg::Group", 40, (1ull << 40) - 1}, {"Triangles", 1, 1ull << 40}});
}
