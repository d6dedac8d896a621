#include <gtest/gtest.h>

#include <osg/ref_ptr>
#include <osgManipulator/Command>

#include "views/HandleSnap.h"

// The grid step is the power of ten nearest to a tenth of the scene's
// radius; a scene without extent moves in whole units.
TEST(HandleSnap, TheGridStepFollowsTheScenesSize) {
  const struct {
    double radius, step;
  } cases[] = {{5, 1}, {50, 10}, {500, 100}, {0.5, 0.1}, {0, 1}, {-1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radius);
    EXPECT_DOUBLE_EQ(gridStepFor(c.radius), c.step);
  }
}

// Held Control rounds a move to whole grid steps measured in the world,
// whatever the scale of the handles' frame, a turn to 15 degrees and a
// scale factor to tenths, never to nothing; without Control nothing moves.
TEST(HandleSnap, ControlRoundsMovesTurnsAndScales) {
  osg::ref_ptr<HandleSnap> snap = new HandleSnap;
  snap->setGridStep(0.5);
  const osg::Matrixd handles = osg::Matrixd::scale(4, 4, 4) * osg::Matrixd::translate(10, 0, 0);
  osg::ref_ptr<osgManipulator::TranslateInLineCommand> move = new osgManipulator::TranslateInLineCommand;
  move->setLocalToWorldAndWorldToLocal(handles, osg::Matrixd::inverse(handles));
  osg::ref_ptr<osgManipulator::Rotate3DCommand> turn = new osgManipulator::Rotate3DCommand;
  osg::ref_ptr<osgManipulator::Scale1DCommand> scale = new osgManipulator::Scale1DCommand;
  for (bool held : {false, true}) {
    SCOPED_TRACE(held ? "Control held" : "no Control");
    snap->setActive(held);
    move->setTranslation(osg::Vec3d(0.2, 0, 0));  // 0.8 in the world
    snap->constrain(*move);
    EXPECT_DOUBLE_EQ(move->getTranslation().x() * 4, held ? 1.0 : 0.8);
    turn->setRotation(osg::Quat(osg::DegreesToRadians(37.0), osg::Z_AXIS));
    snap->constrain(*turn);
    double angle = 0;
    osg::Vec3d axis;
    turn->getRotation().getRotate(angle, axis);
    EXPECT_NEAR(osg::RadiansToDegrees(angle), held ? 30.0 : 37.0, 1e-9);
    for (const auto& factor : {std::make_pair(1.26, 1.3), std::make_pair(0.02, 0.1)}) {
      scale->setScale(factor.first);
      snap->constrain(*scale);
      EXPECT_NEAR(scale->getScale(), held ? factor.second : factor.first, 1e-12);
    }
  }
}
