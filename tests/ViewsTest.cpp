/*
 * Checks the views on the window's canvas: their rectangles and projections, the scene they share,
 * and how they react to the mouse. The start-up view has index 0; tests add and remove others
 * through the window and read them back from the canvas by index. The document holds the scene
 * root, and replacing it has to reach the existing views as well as those created later. Mouse
 * events are only queued when sent and take effect in a rendered frame, so the input tests render
 * before they look at the result.
 */
#include <osg/FrameStamp>
#include <osg/Group>
#include <osgGA/TrackballManipulator>
#include <osgViewer/View>

#include "Image.h"
#include "SampleScenes.h"
#include "SceneTree.h"
#include "WindowFixture.h"
#include "tarnix/RatioViewport.h"

using namespace FX;

namespace {

// The start-up view's clear colour in bytes: 0.2 * 255 = 51 and 0.4 * 255 = 102.
const Image::Pixel CLEAR_COLOUR{51, 51, 102};

// The assertion leaves only this helper when the viewport is null; the calling test has failed by
// then but still runs on.
void expectRect(const osg::Viewport* v, double x, double y, double w, double h) {
  ASSERT_NE(v, nullptr);
  EXPECT_DOUBLE_EQ(v->x(), x);
  EXPECT_DOUBLE_EQ(v->y(), y);
  EXPECT_DOUBLE_EQ(v->width(), w);
  EXPECT_DOUBLE_EQ(v->height(), h);
}

// Reads the ratio of width to height back out of the projection matrix, so it tests what the
// camera really uses.
double aspectOf(osgViewer::View* view) {
  double fovy, aspect, zNear, zFar;
  view->getCamera()->getProjectionMatrixAsPerspective(fovy, aspect, zNear, zFar);
  return aspect;
}

}

class Views : public WindowFixture {
protected:
  // Returned as double so that halves and ratios in the tests are not cut by integer division.
  double width() const { return canvas()->getWidth(); }
  double height() const { return canvas()->getHeight(); }
  osgViewer::View* view(unsigned int i) const { return canvas()->getView(i); }
};

TEST_F(Views, StartUpViewCoversTheCanvasWithTheDefaults) {
  ASSERT_EQ(canvas()->getNumViews(), 1u);
  osgViewer::View* main = view(0);
  EXPECT_EQ(main->getName(), "Main");
  EXPECT_TRUE(dynamic_cast<tarnix::RatioViewport*>(main->getCamera()->getViewport()));
  expectRect(main->getCamera()->getViewport(), 0, 0, width(), height());
  double fovy, aspect, zNear, zFar;
  main->getCamera()->getProjectionMatrixAsPerspective(fovy, aspect, zNear, zFar);
  EXPECT_NEAR(fovy, 45.0, 1e-9);
  EXPECT_NEAR(aspect, width() / height(), 1e-9);
  EXPECT_NEAR(zNear, 0.1, 1e-9);
  // The tolerance is wider here because the far distance is recovered from matrix entries, which
  // loses digits when far is 10000 times near.
  EXPECT_NEAR(zFar, 1000.0, 1e-6);
  EXPECT_EQ(main->getCamera()->getClearColor(), osg::Vec4(0.2f, 0.2f, 0.4f, 1.0f));
  EXPECT_EQ(main->getCamera()->getGraphicsContext(), static_cast<osg::GraphicsContext*>(canvas()));
  EXPECT_TRUE(dynamic_cast<osgGA::TrackballManipulator*>(main->getCameraManipulator()));
  EXPECT_EQ(main->getSceneData(), window->getDocument()->getRoot());
  EXPECT_EQ(window->getDocument()->getRoot()->getName(), "Root");
  // The global defaults that a view's own camera would carry.
  EXPECT_EQ(main->getCamera()->getStateSet()->getMode(GL_DEPTH_TEST) & osg::StateAttribute::ON,
            osg::StateAttribute::ON);

  // The start-up scene draws nothing, so a canvas filled with the clear colour shows that the view
  // covers it to the edges.
  const Image picture = readCanvas(canvas());
  EXPECT_TRUE(picture.filled(0, 0, picture.width, picture.height, CLEAR_COLOUR))
      << "top-left pixel " << describe(picture.at(0, 0));
}

// The flag selects the unit: true for pixels, false for fractions of the canvas. For instance 0.5,
// 0, 0.5, 1 is the right half at full height.
TEST_F(Views, CreateViewTakesPixelsOrFractionsOfTheCanvas) {
  window->createView("A", true, 10, 20, 100, 50);
  window->createView("B", false, 0.5, 0.0, 0.5, 1.0);
  window->createView("B", false, 0.5, 0.0, 0.5, 1.0);
  ASSERT_EQ(canvas()->getNumViews(), 4u);

  EXPECT_EQ(view(1)->getName(), "A");
  // A view given in pixels has a plain viewport, without fractions that would tie it to the canvas
  // size.
  EXPECT_FALSE(dynamic_cast<tarnix::RatioViewport*>(view(1)->getCamera()->getViewport()));
  expectRect(view(1)->getCamera()->getViewport(), 10, 20, 100, 50);
  EXPECT_NEAR(aspectOf(view(1)), 2.0, 1e-9);

  EXPECT_EQ(view(2)->getName(), "B");
  EXPECT_EQ(view(3)->getName(), "B");  // names are not made unique
  expectRect(view(2)->getCamera()->getViewport(), width() / 2, 0, width() / 2, height());
  EXPECT_NEAR(aspectOf(view(2)), (width() / 2) / height(), 1e-9);
  EXPECT_EQ(view(3)->getSceneData(), window->getDocument()->getRoot());
}

// Width divided by height would be a division by zero for the first view and an aspect of 0, hence
// an unusable matrix, for the second. Both must fall back to an aspect of 1 and survive rendering.
TEST_F(Views, AViewWithoutAreaGetsAUsableProjection) {
  window->createView("flat", true, 10, 20, 100, 0);
  window->createView("thin", false, 0, 0, 0, 1);
  for (unsigned int i : {1u, 2u}) {
    SCOPED_TRACE(view(i)->getName());
    EXPECT_TRUE(view(i)->getCamera()->getProjectionMatrix().valid());
    EXPECT_NEAR(aspectOf(view(i)), 1.0, 1e-9);
  }
  renderSomeFrames();
}

TEST_F(Views, RemoveViewShiftsTheLaterViewsAndIgnoresBadIndices) {
  window->createView("second", false, 0, 0, 0.5, 0.5);
  window->createView("third", false, 0.5, 0.5, 0.5, 0.5);
  // This reference keeps the view alive after the canvas has let go of it, so its state can still
  // be examined.
  osg::ref_ptr<osgViewer::View> removed = view(0);
  window->removeView(0);
  ASSERT_EQ(canvas()->getNumViews(), 2u);
  EXPECT_EQ(view(0)->getName(), "second");
  EXPECT_EQ(view(1)->getName(), "third");
  // The removed view is dismantled.
  EXPECT_EQ(removed->getSceneData(), nullptr);
  EXPECT_EQ(removed->getCamera(), nullptr);

  // With two views left, 2 is the first index past the end, and -1 becomes the largest unsigned
  // value.
  window->removeView(2);
  window->removeView(static_cast<unsigned int>(-1));
  EXPECT_EQ(canvas()->getNumViews(), 2u);
  renderSomeFrames();  // the remaining views keep rendering
}

TEST_F(Views, ANewSceneIsShownInEveryView) {
  window->createView("second", false, 0, 0, 0.5, 0.5);
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  window->getDocument()->newScene(scene.get());
  EXPECT_EQ(window->getDocument()->getRoot(), scene.get());
  for (unsigned int i = 0; i < canvas()->getNumViews(); ++i) EXPECT_EQ(view(i)->getSceneData(), scene.get());
  window->createView("third", false, 0, 0, 0.5, 0.5);
  EXPECT_EQ(view(2)->getSceneData(), scene.get());
  // A second replacement also covers the view that was created after the first one.
  osg::ref_ptr<osg::Group> next = new osg::Group;
  window->getDocument()->newScene(next.get());
  for (unsigned int i = 0; i < canvas()->getNumViews(); ++i) EXPECT_EQ(view(i)->getSceneData(), next.get());
}

// The start-up view goes first because it covers the whole canvas and would overlap both halves.
TEST_F(Views, APressGivesTheFocusToTheViewUnderThePointer) {
  window->removeView(0);
  window->createView("lower", false, 0, 0, 1, 0.5);
  window->createView("upper", false, 0, 0.5, 1, 0.5);
  renderSomeFrames();
  const FXint h = canvas()->getHeight();
  mouse(SEL_LEFTBUTTONPRESS, 20, h / 4);  // toolkit y runs downward: the upper half
  mouse(SEL_LEFTBUTTONRELEASE, 20, h / 4);
  // The focus changes when the frame handles the queued press, not when the press is sent.
  canvas()->renderFrame();
  ASSERT_NE(canvas()->getViewWithFocus(), nullptr);
  EXPECT_EQ(canvas()->getViewWithFocus()->getName(), "upper");

  mouse(SEL_LEFTBUTTONPRESS, 20, 3 * h / 4);
  mouse(SEL_LEFTBUTTONRELEASE, 20, 3 * h / 4);
  canvas()->renderFrame();
  EXPECT_EQ(canvas()->getViewWithFocus()->getName(), "lower");
}

TEST_F(Views, DraggingUpwardTurnsTheSceneLikeTheStandardViewer) {
  window->getDocument()->newScene(makeBoxScene().get());
  // Places the camera anew for the box, since the scene has just changed.
  view(0)->home();
  renderSomeFrames();
  osg::Vec3d eye, centre, up;
  view(0)->getCamera()->getViewMatrixAsLookAt(eye, centre, up);
  const double startHeight = eye.z() - centre.z();

  // Grab the front of the trackball and pull it upward: its front face turns
  // up, so the camera looks at the scene from further below.
  const FXint x = canvas()->getWidth() / 2, y = canvas()->getHeight() / 2;
  mouse(SEL_LEFTBUTTONPRESS, x, y);
  // Lets the manipulator take in the press by itself, so that the first motion is measured from
  // that point.
  canvas()->renderFrame();
  for (int step = 1; step <= 10; ++step) {
    mouse(SEL_MOTION, x, y - 8 * step);
    canvas()->renderFrame();
  }
  // Measured while the button is still down: a trackball released in motion can keep turning. The
  // ten steps of 8 pixels end at y - 80, where the release follows.
  view(0)->getCamera()->getViewMatrixAsLookAt(eye, centre, up);
  EXPECT_LT(eye.z() - centre.z(), startHeight - 0.1);
  mouse(SEL_LEFTBUTTONRELEASE, x, y - 80);
}

TEST_F(Views, ALoadedSceneReplacesTheRootInEveryViewAndTheTree) {
  window->createView("second", false, 0.5, 0.5, 0.5, 0.5);
  const std::string path = writeScene(*makeBoxScene(), testHome(), "box.osg");
  ASSERT_FALSE(path.empty());
  ASSERT_TRUE(window->loadScene(path.c_str()));
  EXPECT_EQ(window->getDocument()->getFilename(), FXString(path.c_str()));
  EXPECT_FALSE(window->getDocument()->isModified());
  osg::Node* root = window->getDocument()->getRoot();
  EXPECT_EQ(root->getName(), "box");
  EXPECT_EQ(view(0)->getSceneData(), root);
  EXPECT_EQ(view(1)->getSceneData(), root);
  // The tree must hold a single top-level item, selected, whose data pointer is the new root; the
  // old root's item has to be gone.
  FXFoldingItem* top = window->getSceneTree()->getFirstItem();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->getNext(), nullptr);
  EXPECT_EQ(top->getData(), static_cast<void*>(root));
  EXPECT_EQ(window->getSceneTree()->getSelectedItem(), top);

  const Image picture = readCanvas(canvas());
  // Samples a point inside the box and then a corner beside it, so a canvas filled with one colour
  // cannot pass.
  EXPECT_FALSE(picture.at(picture.width / 4, picture.height / 2) == CLEAR_COLOUR) << "the box is not drawn";
  EXPECT_TRUE(picture.at(0, 0) == CLEAR_COLOUR);
}

TEST_F(Views, AFailedLoadLeavesTheDocumentAlone) {
  const std::string garbage = testHome() + "/garbage.osg";
  FILE* file = fopen(garbage.c_str(), "w");
  ASSERT_NE(file, nullptr);
  fputs("this is not a scene {{{", file);
  fclose(file);
  osg::Node* before = window->getDocument()->getRoot();
  // One path exists but cannot be parsed, the other does not exist. Neither may disturb the root,
  // the file name or the view's scene.
  for (const std::string& path : {garbage, testHome() + "/missing.osg"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(window->loadScene(path.c_str()));
    EXPECT_EQ(window->getDocument()->getRoot(), before);
    EXPECT_EQ(window->getDocument()->getFilename(), FXString(""));
    EXPECT_EQ(view(0)->getSceneData(), before);
  }
}
