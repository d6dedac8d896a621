// What the editor's walks and the view's taking of a new scene cost on a
// scene whose few nodes have millions of paths: work counted on the one
// node that every path reaches, not time.
#include <gtest/gtest.h>
#include <osg/Camera>
#include <osgGA/TrackballManipulator>

#include <functional>

#include "CountedGeode.h"
#include "SharedLevels.h"
#include "document/FontFileNames.h"
#include "reading/ExternalChildCarrier.h"
#include "reading/ImageBytes.h"
#include "reading/MissingImageCarrier.h"
#include "reading/NodeFieldCarrier.h"
#include "selection/ScenePicker.h"
#include "selection/SelectionBounds.h"
#include "tarnix/ParticleActivity.h"
#include "tarnix/SharedSceneView.h"

namespace {

// 2^24 paths: a walk of every path costs seconds, one of every node nothing.
const int LEVELS = 24;

// Each test gets a scene built anew, so neither the counts nor what a walk leaves in the nodes
// passes from one test to the next.
class SharedNodeWork : public ::testing::Test {
protected:
  CountedLevels scene = makeCountedLevels(LEVELS);

  // The counts of the walk just made, started afresh.
  unsigned long long touchesSince() {
    // Reading also sets the count back to zero, so two calls in a row do not give the same number;
    // call it once after each walk.
    const unsigned long long touched = scene.bottom->touches;
    scene.bottom->touches = 0;
    return touched;
  }
};

}

// Every walk of the reader before it writes the scene, and of the window
// after it has built it.
TEST_F(SharedNodeWork, TheHandOverGoesDownEachNodeOnce) {
  // The walks share one scene and run in this order, so each unpacking meets what the packing
  // before it left.
  const struct {
    const char* walk;
    std::function<void(osg::Node&)> run;
  } walks[] = {
      {"node fields packed", [](osg::Node& root) { NodeFieldCarrier::pack(root); }},
      {"node fields unpacked", [](osg::Node& root) { NodeFieldCarrier::unpack(root); }},
      {"missing images packed", [](osg::Node& root) { MissingImageCarrier::pack(root); }},
      {"missing images unpacked", [](osg::Node& root) { MissingImageCarrier::unpack(root); }},
      {"external children packed", [](osg::Node& root) { ExternalChildCarrier::pack(root, "/scenes/shared.osgt"); }},
      {"external children unpacked", [](osg::Node& root) { ExternalChildCarrier::unpack(root); }},
      {"images sized", [](osg::Node& root) { imageBytesOf(root); }},
      {"font names kept as read", [](osg::Node& root) { FontFileNames::keepAsRead(root, "/scenes"); }},
      {"font names written", [](osg::Node& root) { FontFileNames::Written written(root); }},
  };
  for (const auto& walk : walks) {
    walk.run(*scene.root);
    // Two touches are one from each parent of the bottom node. A walk of every path would make
    // 2^24, or 16,777,216.
    EXPECT_LE(touchesSince(), 2u) << walk.walk;
  }
}

TEST_F(SharedNodeWork, AViewTakesTheSceneInAWalkOfEachNode) {
  osg::ref_ptr<tarnix::SharedSceneView> view = new tarnix::SharedSceneView;
  // Set before the scene, so that the scene reaches it through setSceneData, as the node compared
  // below shows.
  view->setCameraManipulator(new osgGA::TrackballManipulator);
  view->setSceneData(scene.root.get());
  // More than the 2 of a single walk, since taking a scene may go over it a few times, yet still a
  // fixed number that does not grow with the paths.
  EXPECT_LE(touchesSince(), 8u);
  EXPECT_EQ(view->getSceneData(), scene.root.get());
  EXPECT_EQ(view->getCamera()->getChild(0), scene.root.get()) << "the camera draws the scene";
  EXPECT_TRUE(view->getCameraManipulator()->getNode() == scene.root.get());
  EXPECT_EQ(scene.triangle->getDataVariance(), osg::Object::UNSPECIFIED) << "a scene shown is not marked: a save writes it as read";
}

TEST_F(SharedNodeWork, ViewsOfOneSceneShareItsHolderAndLetGoOfItApart) {
  osg::ref_ptr<tarnix::SharedSceneView> first = new tarnix::SharedSceneView;
  osg::ref_ptr<tarnix::SharedSceneView> second = new tarnix::SharedSceneView;
  first->setSceneData(scene.root.get());
  second->setSceneData(scene.root.get());
  EXPECT_EQ(first->getScene(), second->getScene()) << "updated once a frame, however many views show it";
  osg::ref_ptr<osg::Group> other = new osg::Group;
  // Giving the first view another scene must not change the holder in place, or the second view
  // would switch along with it.
  first->setSceneData(other.get());
  EXPECT_EQ(first->getSceneData(), other.get());
  EXPECT_EQ(second->getSceneData(), scene.root.get()) << "the other view still shows its scene";
}

TEST_F(SharedNodeWork, TheSearchForParticleEffectsGoesDownEachNodeOnce) {
  tarnix::ParticleActivity activity;
  // The scene has no effect to find, so the search cannot stop early and the count is that of a
  // full walk.
  EXPECT_FALSE(activity.busy({scene.root.get()}, 0));
  EXPECT_LE(touchesSince(), 2u) << "once from each parent";
}

TEST_F(SharedNodeWork, TheBoxOfASharedSceneMeasuresEachNodeOnce) {
  const osg::BoundingBox box = parentBoundsOf(*scene.root);
  EXPECT_LE(touchesSince(), 2u);
  // Asserted before the corners are read, since those of an empty box mean nothing. The triangle
  // lies flat at y = 0, hence a box without depth.
  ASSERT_TRUE(box.valid());
  EXPECT_EQ(box._min, osg::Vec3(0, 0, 0));
  EXPECT_EQ(box._max, osg::Vec3(1, 0, 1));
}

TEST_F(SharedNodeWork, APickLooksAtNoMoreDrawablesThanItIsAllowed) {
  osg::ref_ptr<osg::Camera> camera = new osg::Camera;
  camera->setViewport(0, 0, 100, 100);
  camera->setProjectionMatrixAsPerspective(45.0, 1.0, 0.1, 100.0);
  // The camera looks along y at (0.25, 0, 0.25) from 5 units away, well between the near and far
  // planes. The pick at 50, 50 is the middle of the 100 by 100 viewport, so its ray goes through
  // that point.
  camera->setViewMatrixAsLookAt(osg::Vec3d(0.25, -5, 0.25), osg::Vec3d(0.25, 0, 0.25), osg::Vec3d(0, 0, 1));
  PickedDrawable picked;
  // Far fewer than the paths that lead to the triangle, so the pick has to stop at the limit and
  // still return a hit.
  const unsigned int limit = 256;
  ASSERT_TRUE(pickDrawable(*camera, *scene.root, 50, 50, picked, limit));
  EXPECT_EQ(picked.drawable.get(), scene.triangle.get());
  // 24 levels and the geode make 25 nodes.
  EXPECT_EQ(picked.path.size(), static_cast<size_t>(LEVELS + 1)) << "the path runs from the top down to the geode";
  EXPECT_LE(touchesSince(), 2u * limit);
}
