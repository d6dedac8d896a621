#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <osg/FrameStamp>
#include <osg/MatrixTransform>
#include <osgDB/ReadFile>
#include <osgUtil/UpdateVisitor>
#include <stdlib.h>

#include "SampleScenes.h"
#include "document/SceneDocument.h"
#include "views/SceneAnimations.h"

namespace {

// The matrices of every transform below the root, in the scene's order: an
// animation's pose.
class PoseCollector : public osg::NodeVisitor {
public:
  std::vector<osg::Matrix> matrices;
  PoseCollector() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
  void apply(osg::MatrixTransform& transform) override {
    matrices.push_back(transform.getMatrix());
    traverse(transform);
  }
};

std::vector<osg::Matrix> poseOf(osg::Node& root) {
  PoseCollector collector;
  root.accept(collector);
  return collector.matrices;
}

// What a view's frame does to the scene: an update traversal at a time.
void updateAt(osg::Node& root, double time) {
  osg::ref_ptr<osg::FrameStamp> stamp = new osg::FrameStamp;
  stamp->setSimulationTime(time);
  stamp->setReferenceTime(time);
  osgUtil::UpdateVisitor update;
  update.setFrameStamp(stamp.get());
  update.setTraversalNumber(static_cast<unsigned int>(time * 100));
  root.accept(update);
}

class SceneAnimations : public ::testing::Test {
protected:
  std::string folder;

  void SetUp() override {
    char pattern[] = "/tmp/scene-animations-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
  }

  void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0); }

  std::string saved(SceneDocument& document, const std::string& name) {
    std::string completeCopy;
    EXPECT_TRUE(document.save((folder + "/" + name).c_str(), completeCopy));
    std::ifstream in(folder + "/" + name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

}

// The robot sample's animation is found, and played it moves the robot:
// its transforms have other matrices a second in than at the start. Playing
// is no edit: the document keeps no change, and a save after it writes the
// file the save before it wrote.
TEST_F(SceneAnimations, TheRobotMovesWhenPlayedAndASaveWritesItAsRead) {
  const std::string robot = sharedScene("robot.osg");
  if (robot.empty()) GTEST_SKIP() << "the shared sample scenes are missing";
  osg::ref_ptr<osg::Node> scene = osgDB::readNodeFile(robot);
  ASSERT_TRUE(scene.valid());
  SceneDocument document(NULL);
  document.newScene(scene.get(), robot.c_str());
  const std::string before = saved(document, "before.osgt");

  const std::vector<SceneAnimation> animations = findAnimations(*scene);
  ASSERT_FALSE(animations.empty());
  const SceneAnimation& animation = animations[0];
  EXPECT_GT(animation.duration(), 1.0);
  EXPECT_EQ(animation.label(0), animation.animation->getName().empty() ? "Animation 1" : animation.animation->getName());

  updateAt(*scene, 0.0);
  const std::vector<osg::Matrix> rest = poseOf(*scene);
  animation.play(0.0);
  EXPECT_TRUE(animation.isPlaying());
  updateAt(*scene, 1.0);
  EXPECT_NE(poseOf(*scene), rest) << "the robot did not move";
  EXPECT_NEAR(animation.timeAt(1.0), 1.0, 1e-9);

  // The slider's time: the start moves so that the animation is there now.
  animation.showAt(0.5, 1.0);
  EXPECT_NEAR(animation.timeAt(1.0), 0.5, 1e-9);
  animation.stop();
  EXPECT_FALSE(animation.isPlaying());

  EXPECT_FALSE(document.isModified());
  EXPECT_TRUE(saved(document, "after.osgt") == before) << "playing changed what a save writes";
}

// A scene without managers has no animations to list.
TEST_F(SceneAnimations, ASceneWithoutManagersHasNone) {
  EXPECT_TRUE(findAnimations(*makeBoxScene()).empty());
}
