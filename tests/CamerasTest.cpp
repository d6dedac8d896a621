/*
 * Drives the viewer window's colour and camera commands and checks which views they reach: the
 * colour commands change the view with the focus, the reset sends home the views that have a
 * manipulator. Each test starts from two views that share the canvas, and most click one of them
 * to give it the focus. A responder has to exist before a colour command is sent, because the
 * dialog is answered while the command is still running. Results are read from the cameras and
 * lights, and in some tests also from the pixels of the drawn canvas.
 */
#include <osgGA/TrackballManipulator>
#include <osgUtil/SceneView>
#include <osgViewer/View>

#include "EditorProcess.h"
#include "Image.h"
#include "ModalResponder.h"
#include "SampleScenes.h"
#include "WindowFixture.h"
#include "panels/ColorConversion.h"

using namespace FX;

namespace {

// The clear colour that the tests expect of an untouched view, as bytes: 0.2 * 255 = 51 and 0.4 *
// 255 = 102.
const Image::Pixel CLEAR_COLOUR{51, 51, 102};

// An answer to the colour dialog: note the colour it offers, pick another,
// then accept or cancel.
ModalResponder::Action pickColour(FXColor chosen, FXSelector ending, FXColor* offered) {
  // Captured by value, since the action runs after pickColour has returned. That copies only the
  // pointer, so the variable behind offered must outlive the responder.
  return [=](FXTopWindow* window) {
    FXColorDialog* dialog = dynamic_cast<FXColorDialog*>(window);
    if (!dialog) return;  // the responder closes it at its deadline, the test then fails
    *offered = dialog->getRGBA();
    // Comes after the offered colour is read, which it overwrites, and before the ending, which
    // closes the choice.
    dialog->setRGBA(chosen);
    dialog->handle(dialog, FXSEL(SEL_COMMAND, ending), NULL);
  };
}

}

// Two views side by side, "left" and "right", each half of the canvas.
class Cameras : public WindowFixture {
protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // Removing the initial view makes "left" index 0 and "right" index 1, which the tests rely on.
    window->removeView(0);
    window->createView("left", false, 0, 0, 0.5, 1);
    window->createView("right", false, 0.5, 0, 0.5, 1);
    renderSomeFrames();
  }

  osgViewer::View* view(unsigned int i) const { return canvas()->getView(i); }

  // The viewer gives the focus to the view under the pointer: click it.
  void pointAt(osgViewer::View* target) {
    // Viewports count y up from the bottom, toolkit events down from the top, hence the
    // subtraction: on a canvas 400 high, a viewport at y 100 with height 100 has its middle at 150
    // and is clicked at 250.
    const osg::Viewport* viewport = target->getCamera()->getViewport();
    FXEvent event;
    event.win_x = static_cast<FXint>(viewport->x() + viewport->width() / 2);
    event.win_y = canvas()->getHeight() - static_cast<FXint>(viewport->y() + viewport->height() / 2);
    event.state = 0;
    // The release must follow the press, or the view would be left with a button held down.
    for (FXSelector type : {SEL_LEFTBUTTONPRESS, SEL_LEFTBUTTONRELEASE}) {
      event.type = type;
      canvas()->handle(canvas(), FXSEL(type, 0), &event);
    }
    // An event may wait a frame or two for the viewer's clock to pass it.
    ASSERT_TRUE(runUntil("the clicked view to take the focus", [&] { return canvas()->getViewWithFocus() == target; },
                         2000));
  }

  long command(FXSelector id) { return window->handle(window, FXSEL(SEL_COMMAND, id), NULL); }

  osg::Light* lightOf(osgViewer::View* v) { return canvas()->getSceneView(v)->getLight(); }

  // Takes the middle row of the whole picture, so it suits only views that span the canvas's full
  // height.
  Image::Pixel middleOf(const Image& picture, osgViewer::View* v) {
    const osg::Viewport* viewport = v->getCamera()->getViewport();
    return picture.at(static_cast<int>(viewport->x() + viewport->width() / 2), picture.height / 2);
  }
};

TEST_F(Cameras, BackgroundColourGoesToTheFocusedViewOnly) {
  // A fatal assertion inside pointAt leaves only pointAt; the wrapper ends the test as well,
  // before a command can go to the wrong view.
  ASSERT_NO_FATAL_FAILURE(pointAt(view(1)));
  view(1)->getCamera()->setClearColor(osg::Vec4(1.0f, 0.5f, 0.0f, 1.0f));
  FXColor offered = 0;
  ModalResponder responder(pickColour(FXRGBA(0, 255, 0, 128), FXDialogBox::ID_ACCEPT, &offered));
  EXPECT_EQ(command(ViewerWindow::ID_BACKGROUND_COLOR), 1);
  ASSERT_EQ(responder.answered(), 1u);
  EXPECT_EQ(responder.titles[0], "Background Color");
  // The green of 0.5 is 127.5 in bytes and is offered as 127: the fraction is cut off, not
  // rounded.
  EXPECT_EQ(offered, FXRGBA(255, 127, 0, 255));
  EXPECT_EQ(view(1)->getCamera()->getClearColor(), osg::Vec4(0.0f, 1.0f, 0.0f, colorToVec4(FXRGBA(0, 0, 0, 128)).a()));
  EXPECT_EQ(view(0)->getCamera()->getClearColor(), osg::Vec4(0.2f, 0.2f, 0.4f, 1.0f));

  const Image picture = readCanvas(canvas());
  EXPECT_TRUE(picture.filled(0, 0, picture.width / 2, picture.height, CLEAR_COLOUR));
  // Skips the column at the middle, which both views share when the width is odd: at 641 the
  // border lies at 320.5, inside column 320, and the check starts at 321.
  EXPECT_TRUE(picture.filled(picture.width / 2 + 1, 0, picture.width / 2 - 1, picture.height, Image::Pixel{0, 255, 0}))
      << describe(middleOf(picture, view(1)));
}

// Accepting still passes the colour through bytes: 0.5 is offered as 127 and comes back as 127 /
// 255 = 0.498039, while 0 and 1 survive exactly.
TEST_F(Cameras, AnAcceptedUnchangedColourIsTheOfferedOne) {
  ASSERT_NO_FATAL_FAILURE(pointAt(view(1)));
  view(1)->getCamera()->setClearColor(osg::Vec4(1.0f, 0.5f, 0.0f, 1.0f));
  FXColor offered = 0;
  ModalResponder responder([&](FXTopWindow* window) {
    offered = static_cast<FXColorDialog*>(window)->getRGBA();
    window->handle(window, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), NULL);
  });
  command(ViewerWindow::ID_BACKGROUND_COLOR);
  ASSERT_EQ(responder.answered(), 1u);
  const osg::Vec4 accepted = view(1)->getCamera()->getClearColor();
  EXPECT_EQ(accepted.r(), 1.0f);
  EXPECT_NEAR(accepted.g(), 0.498039, 1e-6);
  EXPECT_EQ(accepted.b(), 0.0f);
  EXPECT_EQ(accepted.a(), 1.0f);
}

TEST_F(Cameras, AmbientColourLightsTheFocusedViewOnly) {
  window->getDocument()->newScene(makeBoxScene().get());
  renderSomeFrames();
  const Image before = readCanvas(canvas());
  // Light does not alter the background, so the comparisons below mean something only if the box
  // covers the sampled pixel.
  ASSERT_FALSE(middleOf(before, view(1)) == CLEAR_COLOUR) << "the box is not drawn";

  ASSERT_NO_FATAL_FAILURE(pointAt(view(1)));
  FXColor offered = 0;
  ModalResponder responder(pickColour(FXRGBA(255, 0, 0, 255), FXDialogBox::ID_ACCEPT, &offered));
  command(ViewerWindow::ID_AMBIENT_COLOR);
  ASSERT_EQ(responder.answered(), 1u);
  EXPECT_EQ(responder.titles[0], "Ambient Color");
  EXPECT_EQ(offered, FXRGBA(0, 0, 0, 255));
  EXPECT_EQ(lightOf(view(1))->getAmbient(), osg::Vec4(1, 0, 0, 1));
  EXPECT_EQ(lightOf(view(0))->getAmbient(), osg::Vec4(0, 0, 0, 1));

  // Several frames, so a light that only some frames use would show.
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    const Image after = readCanvas(canvas());
    const Image::Pixel left = middleOf(after, view(0)), right = middleOf(after, view(1));
    EXPECT_EQ(left, middleOf(before, view(0))) << describe(left);
    const Image::Pixel unlit = middleOf(before, view(1));
    EXPECT_GT(right.r, unlit.r) << describe(right) << " was " << describe(unlit);
    // The new ambient light is pure red, so green and blue must stay exactly as they were.
    EXPECT_EQ(right.g, unlit.g);
    EXPECT_EQ(right.b, unlit.b);
  }
}

TEST_F(Cameras, CancellingEitherDialogChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(pointAt(view(1)));
  FXColor offered = 0;
  // One answer for each dialog, in a colour neither view has, so a cancelled choice that leaked
  // through would show.
  ModalResponder responder({pickColour(FXRGBA(9, 9, 9, 9), FXDialogBox::ID_CANCEL, &offered),
                            pickColour(FXRGBA(9, 9, 9, 9), FXDialogBox::ID_CANCEL, &offered)});
  command(ViewerWindow::ID_BACKGROUND_COLOR);
  command(ViewerWindow::ID_AMBIENT_COLOR);
  EXPECT_EQ(responder.answered(), 2u);
  EXPECT_FALSE(responder.forced);
  EXPECT_EQ(view(1)->getCamera()->getClearColor(), osg::Vec4(0.2f, 0.2f, 0.4f, 1.0f));
  EXPECT_EQ(lightOf(view(1))->getAmbient(), osg::Vec4(0, 0, 0, 1));
}

TEST_F(Cameras, WithoutAFocusedViewTheColourCommandsOpenNothing) {
  canvas()->setCameraWithFocus(NULL);  // also takes the focus from the view
  ASSERT_EQ(canvas()->getViewWithFocus(), nullptr);
  const ModalResponder::Action accept = ModalResponder::press(FXDialogBox::ID_ACCEPT);
  // Answers stand ready although none should be used: a dialog that opened by mistake would be
  // counted instead of holding up the test.
  ModalResponder responder({accept, accept}, 300);
  EXPECT_EQ(command(ViewerWindow::ID_BACKGROUND_COLOR), 1);
  EXPECT_EQ(command(ViewerWindow::ID_AMBIENT_COLOR), 1);
  // A dialog that a command left for the event loop to open would come up
  // by the time the loop has caught up.
  ASSERT_TRUE(catchUp());
  EXPECT_EQ(responder.answered(), 0u);
  for (unsigned int i = 0; i < 2; ++i) {
    EXPECT_EQ(view(i)->getCamera()->getClearColor(), osg::Vec4(0.2f, 0.2f, 0.4f, 1.0f));
    EXPECT_EQ(lightOf(view(i))->getAmbient(), osg::Vec4(0, 0, 0, 1));
  }
}

TEST_F(Cameras, ResetSendsEveryViewHomeWhicheverHasTheFocus) {
  window->getDocument()->newScene(makeBoxScene().get());
  window->createView("unmanaged", false, 0.25, 0.25, 0.1, 0.1);
  view(2)->setCameraManipulator(NULL);  // skipped, not a crash
  renderSomeFrames();
  std::vector<osg::Matrixd> home;
  for (unsigned int i = 0; i < 2; ++i) home.push_back(view(i)->getCamera()->getViewMatrix());
  for (unsigned int i = 0; i < 2; ++i) {
    osgGA::TrackballManipulator* trackball =
        dynamic_cast<osgGA::TrackballManipulator*>(view(i)->getCameraManipulator());
    ASSERT_NE(trackball, nullptr);
    // Turns the views by different angles, 0.5 and 1.5 radians, and the next line doubles the
    // distance, so the reset has to restore both.
    trackball->setRotation(osg::Quat(0.5 + i, osg::Vec3d(0, 0, 1)));
    trackball->setDistance(trackball->getDistance() * 2);
  }
  ASSERT_NO_FATAL_FAILURE(pointAt(view(1)));
  renderSomeFrames();
  // Proves that the moves reached the cameras; otherwise the reset could pass without doing
  // anything.
  for (unsigned int i = 0; i < 2; ++i) ASSERT_NE(view(i)->getCamera()->getViewMatrix(), home[i]);
  const osg::Matrixd unmanaged = view(2)->getCamera()->getViewMatrix();

  EXPECT_EQ(command(ViewerWindow::ID_RESET_CAMERAS), 1);
  renderSomeFrames();
  for (unsigned int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const osg::Matrixd now = view(i)->getCamera()->getViewMatrix();
    // The home matrix is computed anew, so rounding is allowed for; the unmanaged view's matrix
    // below must be untouched and is compared exactly.
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) EXPECT_NEAR(now(r, c), home[i](r, c), 1e-9);
  }
  EXPECT_EQ(view(2)->getCamera()->getViewMatrix(), unmanaged);
}
