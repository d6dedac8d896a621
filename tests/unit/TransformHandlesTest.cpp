#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <osg/MatrixTransform>
#include <osg/PositionAttitudeTransform>
#include <osgManipulator/Command>
#include <osgViewer/View>
#include <stdlib.h>

#include "ReaderChecks.h"
#include "SampleScenes.h"
#include "document/SceneDocument.h"
#include "selection/ScenePicker.h"
#include "views/TransformDragCallback.h"
#include "views/TransformHandles.h"

namespace {

const double RIGHT_ANGLE = osg::PI_2;

// A document without an application, and so without a display:
//   scene(parent(mover(box)), turner(box))
// The parent turns its children a right angle about Z and moves them, so
// that a motion in the world is another one in the mover's parent.
class Handles : public ::testing::Test {
protected:
  std::string folder;
  std::unique_ptr<SceneDocument> document;
  osg::ref_ptr<osg::Group> scene;
  osg::ref_ptr<osg::MatrixTransform> parent, turner;
  osg::ref_ptr<osg::PositionAttitudeTransform> mover;

  void SetUp() override {
    char pattern[] = "/tmp/transform-handles-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    scene = new osg::Group;
    scene->setName("scene");
    parent = new osg::MatrixTransform(osg::Matrixd::rotate(RIGHT_ANGLE, osg::Z_AXIS) * osg::Matrixd::translate(5, 0, 0));
    parent->setName("parent");
    mover = new osg::PositionAttitudeTransform;
    mover->setName("mover");
    mover->setPosition(osg::Vec3d(1, 2, 3));
    mover->setAttitude(osg::Quat(0.3, osg::X_AXIS));
    mover->addChild(makeBoxScene(1.0f).get());
    parent->addChild(mover.get());
    turner = new osg::MatrixTransform(osg::Matrixd::scale(2, 2, 2) * osg::Matrixd::translate(1, 2, 3));
    turner->setName("turner");
    turner->addChild(makeBoxScene(1.0f).get());
    scene->addChild(parent.get());
    scene->addChild(turner.get());
    document.reset(new SceneDocument(NULL));
    document->newScene(scene.get());
  }

  void TearDown() override {
    document.reset();
    ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
  }

  std::string text() const { return sceneAsText(*document->getRoot()); }

  static osg::Matrixd worldOf(const osg::Node& node) {
    return osg::computeLocalToWorld(node.getParentalNodePaths().front());
  }
};

// A command of the kind a dragger sends, at a stage of its drag.
template <class Command>
void send(osgManipulator::DraggerCallback& callback, Command& command, osgManipulator::MotionCommand::Stage stage,
          const osg::Matrixd& localToWorld) {
  command.setStage(stage);
  command.setLocalToWorldAndWorldToLocal(localToWorld, osg::Matrixd::inverse(localToWorld));
  callback.receive(command);
}

// A camera looking along +Y from ten units before the origin, Z up, as
// the views start; the points of the world seen at their pixels.
osg::ref_ptr<osgViewer::View> makeView() {
  osg::ref_ptr<osgViewer::View> view = new osgViewer::View;
  osg::Camera* camera = view->getCamera();
  camera->setViewport(0, 0, 800, 600);
  camera->setProjectionMatrixAsPerspective(45.0, 800.0 / 600.0, 0.1, 1000.0);
  camera->setViewMatrixAsLookAt(osg::Vec3d(0, -10, 0), osg::Vec3d(), osg::Z_AXIS);
  return view;
}

osg::Vec3d pixelOf(const osg::Camera& camera, const osg::Vec3d& world) {
  return world * camera.getViewMatrix() * camera.getProjectionMatrix() * camera.getViewport()->computeWindowMatrix();
}

}

// A drag is a start, moves that each give the motion since the start, and
// a finish: the transform follows every move, and the whole drag is one
// step of the history, undone and redone to the byte. A move changes only
// the position of a position-attitude transform, even where the motion in
// the world is another one in its parent; a turn about the handles'
// centre keeps a matrix transform's scale and position.
TEST_F(Handles, ADraggerSequenceMakesOneStepWithTheRightMatrix) {
  const std::string before = text();
  {
    SCOPED_TRACE("a move along the world's Y, which is the parent's X");
    osg::ref_ptr<TransformDragCallback> callback = new TransformDragCallback(document.get());
    callback->setTarget(mover.get(), worldOf(*parent));
    osg::ref_ptr<osgManipulator::TranslateInLineCommand> command = new osgManipulator::TranslateInLineCommand;
    const osg::Quat attitude = mover->getAttitude();
    send(*callback, *command, osgManipulator::MotionCommand::START, osg::Matrixd());
    command->setTranslation(osg::Vec3d(0, 0.5, 0));
    send(*callback, *command, osgManipulator::MotionCommand::MOVE, osg::Matrixd());
    EXPECT_NEAR(mover->getPosition().x(), 1.5, 1e-12) << "the transform does not follow the drag";
    command->setTranslation(osg::Vec3d(0, 2, 0));
    send(*callback, *command, osgManipulator::MotionCommand::MOVE, osg::Matrixd());
    send(*callback, *command, osgManipulator::MotionCommand::FINISH, osg::Matrixd());
    EXPECT_NEAR(mover->getPosition().x(), 3.0, 1e-12);
    EXPECT_EQ(mover->getPosition().y(), 2.0);
    EXPECT_EQ(mover->getPosition().z(), 3.0);
    EXPECT_EQ(mover->getAttitude(), attitude);
    EXPECT_EQ(document->getHistory().undoCount(), 1);
    EXPECT_EQ(document->getHistory().undoName(), "Undo Move");
  }
  const std::string afterMove = text();
  {
    SCOPED_TRACE("a quarter turn about Z of a scaled matrix transform, about its origin");
    osg::ref_ptr<TransformDragCallback> callback = new TransformDragCallback(document.get());
    callback->setTarget(turner.get(), osg::Matrixd());
    osg::ref_ptr<osgManipulator::Rotate3DCommand> command = new osgManipulator::Rotate3DCommand;
    const osg::Matrixd handles = osg::Matrixd::translate(1, 2, 3);
    send(*callback, *command, osgManipulator::MotionCommand::START, handles);
    for (int step = 1; step <= 3; ++step) {
      command->setRotation(osg::Quat(RIGHT_ANGLE * step / 3, osg::Z_AXIS));
      send(*callback, *command, osgManipulator::MotionCommand::MOVE, handles);
    }
    send(*callback, *command, osgManipulator::MotionCommand::FINISH, handles);
    const osg::Matrixd wanted =
        osg::Matrixd::scale(2, 2, 2) * osg::Matrixd::rotate(RIGHT_ANGLE, osg::Z_AXIS) * osg::Matrixd::translate(1, 2, 3);
    for (int row = 0; row < 4; ++row)
      for (int column = 0; column < 4; ++column)
        EXPECT_NEAR(turner->getMatrix()(row, column), wanted(row, column), 1e-12) << row << ", " << column;
    EXPECT_EQ(document->getHistory().undoCount(), 2);
    EXPECT_EQ(document->getHistory().undoName(), "Undo Rotate");
  }
  document->getHistory().undo();
  EXPECT_EQ(text(), afterMove);
  document->getHistory().undo();
  EXPECT_EQ(text(), before);
  EXPECT_FALSE(document->isModified());
  document->getHistory().redo();
  EXPECT_EQ(text(), afterMove);
}

// A press and a release without a move, or moves that come back to the
// start, leave the transform as it was and the history without a step.
TEST_F(Handles, ADragThatEndsWhereItStartedIsNoStep) {
  const std::string before = text();
  osg::ref_ptr<TransformDragCallback> callback = new TransformDragCallback(document.get());
  callback->setTarget(mover.get(), worldOf(*parent));
  osg::ref_ptr<osgManipulator::Scale1DCommand> command = new osgManipulator::Scale1DCommand;
  for (double factor : {1.0, 3.0}) {
    send(*callback, *command, osgManipulator::MotionCommand::START, osg::Matrixd());
    command->setScale(factor);
    send(*callback, *command, osgManipulator::MotionCommand::MOVE, osg::Matrixd());
    command->setScale(1.0);
    send(*callback, *command, osgManipulator::MotionCommand::MOVE, osg::Matrixd());
    send(*callback, *command, osgManipulator::MotionCommand::FINISH, osg::Matrixd());
  }
  EXPECT_EQ(document->getHistory().undoCount(), 0);
  EXPECT_FALSE(document->isModified());
  EXPECT_EQ(text(), before);
}

// The real handles of a view: a press on the red arrow and a drag along
// it move the transform along its X by what the pointer went in the world,
// and Control rounds the move to whole grid steps. A press beside the
// handles is no drag. The handles hang below the view's camera, beside the
// scene: a pick of the scene at the arrow's tip finds nothing, and the
// scene saves as before.
TEST_F(Handles, ThePointerDragsTheRedArrowAndThePicksAndFilesSeeNoHandles) {
  struct Case {
    bool snapping;
    double moved;
  };
  const Case cases[] = {{false, 0.77}, {true, 1.0}};
  mover = new osg::PositionAttitudeTransform;
  mover->addChild(makeBoxScene(0.5f).get());
  osg::ref_ptr<osg::Group> top = new osg::Group;
  top->addChild(mover.get());
  document->newScene(top.get());
  const std::string saved = text();
  osg::ref_ptr<osgViewer::View> view = makeView();
  osg::ref_ptr<TransformHandles> handles = new TransformHandles(document.get());
  handles->attachTo(*view);
  handles->show(mover.get(), osg::NodePath{top.get()});
  handles->setGridStep(0.5);
  const osg::Camera& camera = *view->getCamera();

  const osg::Vec3d tip = pixelOf(camera, osg::Vec3d(0.9, 0, 0));
  PickedDrawable picked;
  EXPECT_FALSE(pickDrawable(camera, *top, tip.x(), tip.y(), picked)) << "a pick of the scene found the handles";
  const osg::Vec3d beside = pixelOf(camera, osg::Vec3d(0.5, 0, 0.5));
  EXPECT_FALSE(handles->press(*view, beside.x(), beside.y(), false)) << "a press beside the handles started a drag";

  // Each drag starts where the one before left the transform and its handles.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.snapping ? "snapping" : "free");
    const double from = mover->getPosition().x();
    const osg::Vec3d start = pixelOf(camera, osg::Vec3d(from + 0.6, 0, 0));
    const osg::Vec3d end = pixelOf(camera, osg::Vec3d(from + 0.6 + 0.77, 0, 0));
    const int stepsBefore = document->getHistory().undoCount();
    ASSERT_TRUE(handles->press(*view, start.x(), start.y(), c.snapping)) << "the press missed the red arrow";
    EXPECT_TRUE(handles->isDragging());
    handles->drag((start.x() + end.x()) / 2, start.y(), c.snapping);
    handles->drag(end.x(), end.y(), c.snapping);
    handles->release(end.x(), end.y(), c.snapping);
    EXPECT_FALSE(handles->isDragging());
    EXPECT_NEAR(mover->getPosition().x() - from, c.moved, c.snapping ? 1e-9 : 1e-3);
    EXPECT_EQ(mover->getPosition().y(), 0.0);
    EXPECT_EQ(mover->getPosition().z(), 0.0);
    EXPECT_EQ(document->getHistory().undoCount(), stepsBefore + 1);
  }
  mover->setPosition(osg::Vec3d());
  EXPECT_EQ(text(), saved) << "the saved scene holds more than before";
}

// A drag moves every target by the same motion in the world, each in its
// own parent's frame, and is one step for all of them.
TEST_F(Handles, ADragOfSeveralTargetsMovesEachInTheWorldAsOneStep) {
  const std::string before = text();
  const osg::Vec3d turnerStart = turner->getMatrix().getTrans();
  osg::ref_ptr<TransformDragCallback> callback = new TransformDragCallback(document.get());
  callback->setTargets({{mover.get(), worldOf(*parent)}, {turner.get(), osg::Matrixd()}});
  osg::ref_ptr<osgManipulator::TranslateInLineCommand> command = new osgManipulator::TranslateInLineCommand;
  send(*callback, *command, osgManipulator::MotionCommand::START, osg::Matrixd());
  command->setTranslation(osg::Vec3d(0, 2, 0));
  send(*callback, *command, osgManipulator::MotionCommand::MOVE, osg::Matrixd());
  send(*callback, *command, osgManipulator::MotionCommand::FINISH, osg::Matrixd());
  EXPECT_NEAR(mover->getPosition().x(), 3.0, 1e-12) << "the world's Y is the mover's parent's X";
  EXPECT_EQ(mover->getPosition().y(), 2.0);
  const osg::Vec3d turnerMoved = turner->getMatrix().getTrans() - turnerStart;
  EXPECT_NEAR((turnerMoved - osg::Vec3d(0, 2, 0)).length(), 0.0, 1e-12) << "the second target did not follow";
  EXPECT_EQ(document->getHistory().undoCount(), 1);
  EXPECT_EQ(document->getHistory().undoName(), "Undo Move");
  document->getHistory().undo();
  EXPECT_EQ(text(), before);
}

// The real handles with companions: a drag of the red arrow moves the
// shown transform and a selected one beside it, while one below the shown
// transform goes with it instead of moving twice.
TEST_F(Handles, TheHandlesMoveTheCompanionsButNoneTwice) {
  mover = new osg::PositionAttitudeTransform;
  mover->addChild(makeBoxScene(0.5f).get());
  osg::ref_ptr<osg::PositionAttitudeTransform> inner = new osg::PositionAttitudeTransform, beside = new osg::PositionAttitudeTransform;
  beside->setPosition(osg::Vec3d(0, 0, 3));
  mover->addChild(inner.get());
  osg::ref_ptr<osg::Group> top = new osg::Group;
  top->addChild(mover.get());
  top->addChild(beside.get());
  document->newScene(top.get());
  const std::string saved = text();
  osg::ref_ptr<osgViewer::View> view = makeView();
  osg::ref_ptr<TransformHandles> handles = new TransformHandles(document.get());
  handles->attachTo(*view);
  handles->show(mover.get(), osg::NodePath{top.get()});
  handles->moveAlso({{beside.get(), osg::NodePath{top.get()}}, {inner.get(), osg::NodePath{top.get(), mover.get()}}});
  const osg::Camera& camera = *view->getCamera();
  const osg::Vec3d start = pixelOf(camera, osg::Vec3d(0.6, 0, 0));
  const osg::Vec3d end = pixelOf(camera, osg::Vec3d(0.6 + 0.77, 0, 0));
  ASSERT_TRUE(handles->press(*view, start.x(), start.y(), false)) << "the press missed the red arrow";
  handles->drag(end.x(), end.y(), false);
  handles->release(end.x(), end.y(), false);
  EXPECT_NEAR(mover->getPosition().x(), 0.77, 1e-3);
  EXPECT_NEAR(beside->getPosition().x(), mover->getPosition().x(), 1e-12) << "the companion did not move with it";
  EXPECT_EQ(beside->getPosition().z(), 3.0);
  EXPECT_EQ(inner->getPosition(), osg::Vec3d()) << "the transform below the shown one moved twice";
  EXPECT_EQ(document->getHistory().undoCount(), 1);
  document->getHistory().undo();
  EXPECT_EQ(text(), saved);
}
