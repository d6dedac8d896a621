#include <gtest/gtest.h>

#include <osg/Geode>
#include <osg/Geometry>
#include <osgUtil/RenderStage>
#include <osgUtil/SceneView>
#include <osgUtil/Statistics>

#include "SharedLevels.h"
#include "tarnix/BudgetedCullVisitor.h"
#include "tarnix/DrawBudget.h"

using tarnix::BudgetedCullVisitor;
using tarnix::DrawBudget;

namespace {

// A view's frame that draws `scene` drawables within the budget, taking
// `seconds`; what endFrame answers.
bool frame(DrawBudget& budget, unsigned int scene, double seconds) {
  budget.beginFrame();
  unsigned int drawn = 0;
  while (drawn < scene && budget.allows(drawn)) budget.drew(++drawn);
  return budget.endFrame(seconds);
}

struct FrameCase {
  const char* what;
  unsigned int limit;     // before the frame, reached through frames of a big scene
  unsigned int scene;     // drawables the scene has
  double seconds;         // what the frame took
  unsigned int nextLimit;
  bool cut;
  bool showsMoreNext;
};

// Brings the budget to the given limit the way frames do: cheap cut
// frames raise it from FIRST_LIMIT by at most sixteenfold.
void reach(DrawBudget& budget, unsigned int limit) {
  budget.restart();
  while (budget.getLimit() < limit) {
    const double wanted = double(limit) / budget.getLimit();
    frame(budget, limit * 100, wanted >= 16 ? 0.001 : DrawBudget::FRAME_TIME / 2 / wanted);
  }
  ASSERT_EQ(budget.getLimit(), limit);
}

}

TEST(DrawBudget, FollowsWhatFramesCost) {
  const double half = DrawBudget::FRAME_TIME / 2;
  const unsigned int first = DrawBudget::FIRST_LIMIT;
  const FrameCase cases[] = {
    {"a small scene drawn whole and fast changes nothing", first, 500, 0.01, first, false, false},
    {"a scene drawn whole, however slowly within the frame time, is never cut", first, 2000, 0.9, first, false, false},
    {"a cut frame far below half the frame time grows the budget sixteenfold", first, 10000000, 0.001, first * 16, true,
     true},
    {"a cut frame grows the budget towards half the frame time", first, 10000000, half / 4, first * 4, true, true},
    {"a cut frame of about half the frame time keeps the budget", first, 10000000, half * 1.5, first, true, false},
    {"a cut frame over the frame time shrinks the budget towards half of it", first * 8, 10000000, half * 8, first, true,
     false},
    {"shrinking stops at the least budget", first, 10000000, 100.0, DrawBudget::LEAST_LIMIT, true, false},
    {"a whole frame over the frame time cuts the next", first * 2, 20000, half * 4, 5000, false, false},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.what);
    DrawBudget budget;
    ASSERT_NO_FATAL_FAILURE(reach(budget, c.limit));
    EXPECT_EQ(frame(budget, c.scene, c.seconds), c.showsMoreNext);
    EXPECT_EQ(budget.wasCut(), c.cut);
    EXPECT_EQ(budget.getLastDrawn(), std::min(c.scene, c.limit));
    EXPECT_EQ(budget.getLimit(), c.nextLimit);
  }
}

TEST(DrawBudget, ANewSceneStartsFromTheFirstLimit) {
  DrawBudget budget;
  ASSERT_NO_FATAL_FAILURE(reach(budget, DrawBudget::FIRST_LIMIT * 16));
  budget.restart();
  frame(budget, 10000000, 0.3);
  EXPECT_EQ(budget.getLastDrawn(), DrawBudget::FIRST_LIMIT);
}

namespace {

// Culls a scene as a view of a 200 x 200 canvas does, with the scene and
// any `overlay` as the camera's children, and counts what the draw gets.
class BudgetedCull : public ::testing::Test {
protected:
  osg::ref_ptr<DrawBudget> budget = new DrawBudget;
  osg::ref_ptr<osgUtil::SceneView> view = new osgUtil::SceneView;

  void SetUp() override {
    view->setDefaults();
    view->setCullVisitor(new BudgetedCullVisitor(budget.get()));
    view->setViewport(0, 0, 200, 200);
    view->setProjectionMatrixAsPerspective(45, 1, 0.1, 1000);
    // The shared levels' triangle spans (0,0,0) to (1,0,1): seen from -y.
    view->setViewMatrixAsLookAt(osg::Vec3(0.5, -5, 0.5), osg::Vec3(0.5, 0, 0.5), osg::Vec3(0, 0, 1));
  }

  int drawablesDrawn(osg::Node* scene, osg::Node* overlay = NULL) {
    view->setSceneData(scene);
    if (overlay) view->getCamera()->addChild(overlay);
    budget->beginFrame();
    view->cull();
    budget->endFrame(0.5);
    osgUtil::Statistics stats;
    view->getRenderStage()->getStats(stats);
    return stats.numDrawables;
  }
};

}

TEST_F(BudgetedCull, DrawsTheWholeSceneWithinTheBudget) {
  EXPECT_EQ(drawablesDrawn(makeSharedLevels(10).get()), 1024);
  EXPECT_FALSE(budget->wasCut());
  EXPECT_EQ(budget->getLastDrawn(), 1024u);
}

TEST_F(BudgetedCull, StopsAtTheBudgetAndSaysSo) {
  // 2^16 paths down to the one triangle.
  EXPECT_EQ(drawablesDrawn(makeSharedLevels(16).get()), int(DrawBudget::FIRST_LIMIT));
  EXPECT_TRUE(budget->wasCut());
  EXPECT_EQ(budget->getLastDrawn(), DrawBudget::FIRST_LIMIT);
}

TEST_F(BudgetedCull, DrawablesOutOfSightTakeNothingFromTheBudget) {
  // One geode: more triangles behind the eye than the budget holds, then
  // eight in front of it, which a count of every drawable met would leave out.
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  auto triangleAt = [](float y) {
    osg::ref_ptr<osg::Vec3Array> corners = new osg::Vec3Array;
    corners->push_back(osg::Vec3(0, y, 0));
    corners->push_back(osg::Vec3(1, y, 0));
    corners->push_back(osg::Vec3(0, y, 1));
    osg::ref_ptr<osg::Geometry> triangle = new osg::Geometry;
    triangle->setVertexArray(corners.get());
    triangle->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLES, 0, 3));
    return triangle;
  };
  for (unsigned int i = 0; i < DrawBudget::FIRST_LIMIT + 1000; ++i) geode->addDrawable(triangleAt(-100).get());
  for (int i = 0; i < 8; ++i) geode->addDrawable(triangleAt(i).get());
  EXPECT_EQ(drawablesDrawn(geode.get()), 8);
  EXPECT_FALSE(budget->wasCut());
}

TEST_F(BudgetedCull, WhatIsDrawnOverTheSceneHasABudgetOfItsOwn) {
  osg::ref_ptr<osg::Geode> overlay = makeSharedLevels(1)->getChild(0)->asGeode();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(drawablesDrawn(makeSharedLevels(16).get(), overlay.get()), int(DrawBudget::FIRST_LIMIT) + 1);
}

TEST_F(BudgetedCull, APictureDrawsTheWholeScene) {
  budget->setWhole(true);
  EXPECT_EQ(drawablesDrawn(makeSharedLevels(16).get()), 1 << 16);
  EXPECT_FALSE(budget->wasCut());
}
