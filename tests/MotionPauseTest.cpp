// The particle headers first: the toolkit's headers turn the library's PI
// into a number.
#include "ParticleScene.h"

#include <chrono>
#include <osg/AnimationPath>
#include <osg/MatrixTransform>
#include <osg/Sequence>

#include "FileContents.h"
#include "Image.h"
#include "SampleScenes.h"
#include "WindowFixture.h"
#include "tarnix/FXOSGCompositeViewer.h"
#include "window/AnimationDialog.h"

using namespace FX;

namespace {

AnimationDialog* animationDialogOf(FXApp* app) {
  for (FXWindow* child = app->getRootWindow()->getFirst(); child; child = child->getNext())
    if (AnimationDialog* dialog = dynamic_cast<AnimationDialog*>(child)) return dialog;
  return NULL;
}

FXCheckButton* checkButtonIn(FXWindow* parent, const FXString& label) {
  for (FXWindow* child = parent->getFirst(); child; child = child->getNext()) {
    FXCheckButton* button = dynamic_cast<FXCheckButton*>(child);
    if (button && button->getText() == label) return button;
    if (FXCheckButton* found = checkButtonIn(child, label)) return found;
  }
  return NULL;
}

template <class Widget>
Widget* widgetIn(FXWindow* parent) {
  for (FXWindow* child = parent->getFirst(); child; child = child->getNext()) {
    if (Widget* widget = dynamic_cast<Widget*>(child)) return widget;
    if (Widget* found = widgetIn<Widget>(child)) return found;
  }
  return NULL;
}

// The label of the dialog that says where the selected animation is.
FXLabel* timeLabelIn(FXWindow* parent) {
  for (FXWindow* child = parent->getFirst(); child; child = child->getNext()) {
    FXLabel* label = dynamic_cast<FXLabel*>(child);
    if (label && !dynamic_cast<FXButton*>(child) && label->getText().find(" s of ") != -1) return label;
    if (FXLabel* found = timeLabelIn(child)) return found;
  }
  return NULL;
}

// A sequence that shows each of its three children for a twentieth of a
// second, over and over, and a transform that an animation path turns.
struct PlayingScene {
  osg::ref_ptr<osg::Group>           root;
  osg::ref_ptr<osg::Sequence>        sequence;
  osg::ref_ptr<osg::MatrixTransform> turned;
};

PlayingScene makePlayingScene() {
  PlayingScene scene;
  scene.sequence = new osg::Sequence;
  for (float size : {1.0f, 0.75f, 0.5f}) scene.sequence->addChild(makeBoxScene(size).get(), 0.05);
  scene.sequence->setInterval(osg::Sequence::LOOP, 0, -1);
  scene.sequence->setDuration(1.0f, -1);
  scene.sequence->setMode(osg::Sequence::START);
  osg::ref_ptr<osg::AnimationPath> path = new osg::AnimationPath;
  path->setLoopMode(osg::AnimationPath::LOOP);
  path->insert(0, osg::AnimationPath::ControlPoint(osg::Vec3(0, 0, 0)));
  path->insert(1, osg::AnimationPath::ControlPoint(osg::Vec3(4, 0, 0)));
  scene.turned = new osg::MatrixTransform;
  scene.turned->setUpdateCallback(new osg::AnimationPathCallback(path.get()));
  scene.turned->addChild(makeBoxScene(0.25f).get());
  scene.root = new osg::Group;
  scene.root->addChild(scene.sequence.get());
  scene.root->addChild(scene.turned.get());
  return scene;
}

}

class MotionPause : public WindowFixture {
protected:
  void TearDown() override {
    canvas()->holdTime(false);
    WindowFixture::TearDown();
  }

  void toggleFromMenu() { window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_PAUSE_MOTION), NULL); }

  double sceneTime() const { return canvas()->getFrameStamp()->getSimulationTime(); }

  // Frames, one after the other, for at least that long of real time.
  void playFor(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) renderSomeFrames(1);
  }

  int changedPixels(const Image& before) {
    return readCanvas(canvas()).differing(before, 0, 0, before.width, before.height, 0);
  }

  FXString save(const std::string& name) {
    const std::string path = testHome() + "/" + name;
    EXPECT_TRUE(window->saveScene(path.c_str()));
    return contents(path).c_str();
  }
};

// The spaceship's exhaust moves; paused, not a pixel changes and the
// views' time stands; let go, it goes on from the time it stood at.
TEST_F(MotionPause, ThePausedSpaceshipStandsStillAndGoesOnFromWhereItStood) {
  const std::string path = sharedScene("spaceship.osgt");
  if (path.empty()) GTEST_SKIP() << "the shared spaceship scene is missing";
  ASSERT_TRUE(window->loadScene(path.c_str()));
  playFor(0.5);
  Image shot = readCanvas(canvas());
  playFor(0.2);
  ASSERT_GT(changedPixels(shot), 0) << "the exhaust does not move: the test would show nothing";

  toggleFromMenu();
  ASSERT_TRUE(canvas()->isTimeHeld());
  shot = readCanvas(canvas());
  const double heldAt = sceneTime();
  playFor(0.5);
  EXPECT_EQ(changedPixels(shot), 0) << "something moved while paused";
  EXPECT_EQ(sceneTime(), heldAt);

  toggleFromMenu();
  EXPECT_FALSE(canvas()->isTimeHeld());
  renderSomeFrames(1);
  EXPECT_GT(sceneTime(), heldAt);
  EXPECT_LT(sceneTime(), heldAt + 0.25) << "the time the pause lasted was played at once";
  playFor(0.2);
  EXPECT_GT(changedPixels(shot), 0) << "the exhaust does not go on";
  EXPECT_FALSE(window->getDocument()->isModified());
}

// Pausing from the animation dialog holds the sequence on its child and the
// animation path's transform where it is, marks no change, and a save
// while paused writes what a save before the pause wrote: the sequence
// still playing, the path not paused.
TEST_F(MotionPause, PausingIsNoEditAndSavesTheSceneAsItPlays) {
  PlayingScene scene = makePlayingScene();
  window->getDocument()->newScene(scene.root.get());
  playFor(0.3);
  const FXString playingFile = save("playing.osgt");
  ASSERT_FALSE(playingFile.empty());

  window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_ANIMATION), NULL);
  AnimationDialog* dialog = animationDialogOf(window->getApp());
  ASSERT_NE(dialog, nullptr);
  FXCheckButton* pause = checkButtonIn(dialog, "Pause all motion");
  ASSERT_NE(pause, nullptr);
  pause->setCheck(TRUE);
  pause->getTarget()->handle(pause, FXSEL(SEL_COMMAND, pause->getSelector()), (void*)(FXuval)TRUE);
  ASSERT_TRUE(canvas()->isTimeHeld());

  renderSomeFrames(1);
  const int shownChild = scene.sequence->getValue();
  const osg::Matrix matrix = scene.turned->getMatrix();
  playFor(0.4);
  EXPECT_EQ(scene.sequence->getValue(), shownChild);
  EXPECT_EQ(scene.turned->getMatrix(), matrix);
  EXPECT_FALSE(window->getDocument()->isModified());
  EXPECT_EQ(window->getTitle().find('*'), -1) << window->getTitle().text();
  EXPECT_EQ(save("paused.osgt"), playingFile);

  pause->setCheck(FALSE);
  pause->getTarget()->handle(pause, FXSEL(SEL_COMMAND, pause->getSelector()), (void*)(FXuval)FALSE);
  EXPECT_FALSE(canvas()->isTimeHeld());
  playFor(0.4);
  EXPECT_NE(scene.turned->getMatrix(), matrix) << "the path does not go on";
}

// Before the robot plays, the dialog already says how long its animation
// is, and where the slider puts it when the user scrubs.
TEST_F(MotionPause, TheAnimationDialogSaysWhereTheAnimationIsBeforeItPlays) {
  const std::string path = sharedScene("robot.osg");
  if (path.empty()) GTEST_SKIP() << "the shared robot scene is missing";
  ASSERT_TRUE(window->loadScene(path.c_str()));
  window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_ANIMATION), NULL);
  AnimationDialog* dialog = animationDialogOf(window->getApp());
  ASSERT_NE(dialog, nullptr);
  FXLabel* time = timeLabelIn(dialog);
  FXSlider* slider = widgetIn<FXSlider>(dialog);
  ASSERT_NE(time, nullptr);
  ASSERT_NE(slider, nullptr);

  dialog->handle(dialog, FXSEL(SEL_TIMEOUT, AnimationDialog::ID_TICK), NULL);
  EXPECT_EQ(std::string(time->getText().text()), "0.00 s of 7.16 s");
  FXint least = 0, most = 0;
  slider->getRange(least, most);
  slider->setValue((least + most) / 2);
  dialog->handle(slider, FXSEL(SEL_COMMAND, AnimationDialog::ID_SLIDER), NULL);
  dialog->handle(dialog, FXSEL(SEL_TIMEOUT, AnimationDialog::ID_TICK), NULL);
  EXPECT_EQ(std::string(time->getText().text()), "3.58 s of 7.16 s");
  dialog->hide();
}
