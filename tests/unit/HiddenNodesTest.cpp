#include <gtest/gtest.h>

#include <osg/Camera>
#include <osg/MatrixTransform>

#include "ReaderChecks.h"
#include "SampleScenes.h"
#include "selection/ScenePicker.h"
#include "views/HiddenNodes.h"

namespace {

// A camera looking along +Y from ten units before the origin, as the
// views start.
osg::ref_ptr<osg::Camera> makeCamera() {
  osg::ref_ptr<osg::Camera> camera = new osg::Camera;
  camera->setViewport(0, 0, 800, 600);
  camera->setProjectionMatrixAsPerspective(45.0, 800.0 / 600.0, 0.1, 1000.0);
  camera->setViewMatrixAsLookAt(osg::Vec3d(0, -10, 0), osg::Vec3d(), osg::Z_AXIS);
  return camera;
}

osg::ref_ptr<osg::MatrixTransform> boxAt(double y, const std::string& name) {
  osg::ref_ptr<osg::MatrixTransform> place = new osg::MatrixTransform(osg::Matrixd::translate(0, y, 0));
  place->setName(name);
  place->addChild(makeBoxScene(1.0f).get());
  return place;
}

const osg::Node* pickedPlace(const osg::Camera& camera, osg::Node& scene) {
  PickedDrawable picked;
  if (!pickDrawable(camera, scene, 400, 300, picked) || picked.path.size() < 2) return NULL;
  return picked.path[1];
}

}

// A box hidden in front of another is not picked: the pick goes through
// to the one behind. The hidden node keeps its own mask, which the file
// saves, and the scene saves as it did; once shown, it is picked again.
TEST(HiddenNodes, AHiddenNodeIsNotPickedAndKeepsItsOwnMaskAndFile) {
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  osg::ref_ptr<osg::MatrixTransform> front = boxAt(-2, "front"), back = boxAt(2, "back");
  front->setNodeMask(0x5);
  scene->addChild(front.get());
  scene->addChild(back.get());
  const std::string saved = sceneAsText(*scene);
  osg::ref_ptr<osg::Camera> camera = makeCamera();
  ASSERT_EQ(pickedPlace(*camera, *scene), front.get());

  osg::ref_ptr<HiddenNodes> hidden = new HiddenNodes;
  hidden->hide(front.get());
  EXPECT_TRUE(hidden->isHidden(front.get()));
  {
    const HiddenNodes::Masked masked(*hidden);
    EXPECT_EQ(pickedPlace(*camera, *scene), back.get()) << "the pick found the hidden box";
  }
  EXPECT_EQ(front->getNodeMask(), 0x5u);
  EXPECT_EQ(sceneAsText(*scene), saved);

  hidden->showAll();
  EXPECT_TRUE(hidden->empty());
  const HiddenNodes::Masked masked(*hidden);
  EXPECT_EQ(pickedPlace(*camera, *scene), front.get());
}

// Hiding everything else leaves the ways down to the kept nodes, and the
// nodes, shown, whatever was hidden on them before; everything beside the
// ways goes.
//   scene(a(b(box), c), d, e), b and d kept
TEST(HiddenNodes, HidingEverythingElseKeepsTheWaysToTheKeptNodes) {
  osg::ref_ptr<osg::Group> scene = new osg::Group, a = new osg::Group, b = new osg::Group, c = new osg::Group,
                           d = new osg::Group, e = new osg::Group;
  b->addChild(makeBoxScene(1.0f).get());
  a->addChild(b.get());
  a->addChild(c.get());
  scene->addChild(a.get());
  scene->addChild(d.get());
  scene->addChild(e.get());
  osg::ref_ptr<HiddenNodes> hidden = new HiddenNodes;
  hidden->hide(b.get());
  hidden->hide(a.get());
  hidden->hide(d.get());
  hidden->hideAllBut({osg::NodePath{scene.get(), a.get(), b.get()}, osg::NodePath{scene.get(), d.get()}});
  EXPECT_FALSE(hidden->isHidden(a.get()));
  EXPECT_FALSE(hidden->isHidden(b.get()));
  EXPECT_FALSE(hidden->isHidden(d.get()));
  EXPECT_FALSE(hidden->isHidden(b->getChild(0))) << "a child of a kept node was hidden";
  EXPECT_TRUE(hidden->isHidden(c.get()));
  EXPECT_TRUE(hidden->isHidden(e.get()));
}
