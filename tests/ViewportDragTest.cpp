/*
 * Drives the editor's create-viewport mode with synthetic mouse events and checks what each drag
 * leaves behind. A test switches the mode on through the window's command handler, drags on the
 * canvas, then looks at the canvas's views, cursors, event queue or camera. The mode ends with the
 * button's release, so the command has to be sent again before the next drag that should make a
 * view. Mouse positions count y down from the top while viewports count it up from the bottom, so
 * expected rectangles are flipped with the canvas height.
 */
#include <osgGA/EventQueue>
#include <osgViewer/View>

#include "DraggedViewport.h"
#include "EditorProcess.h"
#include "Image.h"
#include "ViewerWindowProbe.h"
#include "WindowFixture.h"
#include "tarnix/RatioViewport.h"

using namespace FX;

namespace {

const Image::Pixel MARK{255, 0, 0};

// Uses viewport coordinates, with the origin at the canvas's bottom left; bottom is therefore the
// canvas height minus the larger mouse y of the drag.
struct Expected {
  int left, bottom, width, height;  // 0 width: no view
};

}

class ViewportDrag : public WindowFixture {
protected:
  FXint width() const { return canvas()->getWidth(); }
  FXint height() const { return canvas()->getHeight(); }

  // Calls the handler directly, as a menu entry or key would reach it; by the toolkit's convention
  // a result of 1 means the message was handled.
  long command(FXSelector id) { return window->handle(window, FXSEL(SEL_COMMAND, id), NULL); }

  // Sends exactly four events. The count of queued events expected further down depends on that
  // number.
  void drag(FXint x0, FXint y0, FXint x1, FXint y1) {
    mouse(SEL_LEFTBUTTONPRESS, x0, y0);
    mouse(SEL_MOTION, (x0 + x1) / 2, (y0 + y1) / 2);
    mouse(SEL_MOTION, x1, y1);
    mouse(SEL_LEFTBUTTONRELEASE, x1, y1);
  }

  osgGA::EventQueue* canvasQueue() { return canvas()->osgViewer::GraphicsWindow::getEventQueue(); }

  // Copies the events instead of taking them, so counting leaves the queue as it was. Resize and
  // frame events are left out because they do not come from the mouse.
  size_t queuedPointerEvents() {
    osgGA::EventQueue::Events events;
    canvasQueue()->copyEvents(events);
    size_t count = 0;
    for (auto& e : events) {
      osgGA::GUIEventAdapter* adapter = e->asGUIEventAdapter();
      if (adapter && adapter->getEventType() != osgGA::GUIEventAdapter::RESIZE &&
          adapter->getEventType() != osgGA::GUIEventAdapter::FRAME)
        ++count;
    }
    return count;
  }

  void drainQueue() {
    osgGA::EventQueue::Events events;
    canvasQueue()->takeEvents(events);
  }

  FXCursor* cursor(FXuint which) const { return testApp()->getDefaultCursor(static_cast<FXDefaultCursor>(which)); }

  // Both cursors matter: the toolkit shows the drag cursor instead of the default one while the
  // window has the mouse grabbed.
  void expectModeOver() {
    EXPECT_FALSE(ViewerWindowProbe::creatingViewport(window));
    EXPECT_EQ(canvas()->getDefaultCursor(), cursor(DEF_ARROW_CURSOR));
    EXPECT_EQ(canvas()->getDragCursor(), cursor(DEF_ARROW_CURSOR));
  }
};

// Runs each drag on a canvas that holds only the start-up view. From 40,30 to 140,90 the view gets
// left 40, width 100, bottom H - 90 and height 60, whichever corner comes first. Points outside
// are clamped to the canvas: a release at W + 30 counts as W, and y = -25 counts as 0, which
// leaves a height of 40.
TEST_F(ViewportDrag, ADragInTheModeBecomesAViewOverExactlyThatRectangle) {
  const int W = width(), H = height();
  struct Case {
    const char* name;
    FXint x0, y0, x1, y1;
    Expected expected;
  } cases[] = {
    {"press and release at one point", 100, 100, 100, 100, {0, 0, 0, 0}},
    {"purely horizontal", 50, 80, 150, 80, {0, 0, 0, 0}},
    {"purely vertical", 50, 80, 50, 180, {0, 0, 0, 0}},
    {"one pixel by one pixel", 10, 20, 11, 21, {10, H - 21, 1, 1}},
    {"top-left to bottom-right", 40, 30, 140, 90, {40, H - 90, 100, 60}},
    {"bottom-right to top-left", 140, 90, 40, 30, {40, H - 90, 100, 60}},
    {"released beyond the right edge", W - 50, 100, W + 30, 150, {W - 50, H - 150, 50, 50}},
    {"released beyond the top edge", 20, 40, 60, -25, {20, H - 40, 40, 40}},
    {"near the top of the canvas", 30, 2, 90, 12, {30, H - 12, 60, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(command(ViewerWindow::ID_CREATE_VIEWPORT), 1);
    EXPECT_TRUE(ViewerWindowProbe::creatingViewport(window));
    EXPECT_EQ(canvas()->getDefaultCursor(), cursor(DEF_CROSSHAIR_CURSOR));
    EXPECT_EQ(canvas()->getDragCursor(), cursor(DEF_CROSSHAIR_CURSOR));
    drag(c.x0, c.y0, c.x1, c.y1);
    expectModeOver();
    // A drag without width or height must still end the mode, but leave the start-up view alone on
    // the canvas.
    if (c.expected.width == 0) {
      EXPECT_EQ(canvas()->getNumViews(), 1u);
      continue;
    }
    ASSERT_EQ(canvas()->getNumViews(), 2u);
    osgViewer::View* view = canvas()->getView(1);
    EXPECT_EQ(view->getName(), "NewViewport");
    EXPECT_EQ(view->getSceneData(), window->getDocument()->getRoot());
    const tarnix::RatioViewport* viewport = dynamic_cast<tarnix::RatioViewport*>(view->getCamera()->getViewport());
    ASSERT_NE(viewport, nullptr);
    EXPECT_EQ(static_cast<int>(viewport->x()), c.expected.left);
    EXPECT_EQ(static_cast<int>(viewport->y()), c.expected.bottom);
    EXPECT_EQ(static_cast<int>(viewport->width()), c.expected.width);
    EXPECT_EQ(static_cast<int>(viewport->height()), c.expected.height);
    // The fractions are what lets the view follow a resized canvas, so they are checked apart from
    // the pixels.
    EXPECT_NEAR(viewport->xRatio, double(c.expected.left) / W, 1e-12);
    EXPECT_NEAR(viewport->yRatio, double(c.expected.bottom) / H, 1e-12);
    EXPECT_NEAR(viewport->widthRatio, double(c.expected.width) / W, 1e-12);
    EXPECT_NEAR(viewport->heightRatio, double(c.expected.height) / H, 1e-12);

    // In the picture (rows from the top) the new view fills exactly the
    // dragged rectangle.
    view->getCamera()->setClearColor(osg::Vec4(1, 0, 0, 1));
    const Image picture = readCanvas(canvas());
    const EditorProcess::Rect box = colourBox(picture, MARK, {0, 0, picture.width, picture.height});
    EXPECT_EQ(box.x, c.expected.left);
    // Flips back to rows from the top: bottom H - 90 and height 60 give row 30, where that drag
    // began.
    EXPECT_EQ(box.y, H - c.expected.bottom - c.expected.height);
    EXPECT_EQ(box.width, c.expected.width);
    EXPECT_EQ(box.height, c.expected.height);
    // Puts the canvas back to one view, so that the next case finds its new view at index 1 again.
    window->removeView(1);
  }
}

TEST_F(ViewportDrag, InTheModeNoPointerEventReachesTheViewsOutsideItAllDo) {
  // Events left over from setting up the window would otherwise be counted below.
  drainQueue();
  EXPECT_EQ(command(ViewerWindow::ID_CREATE_VIEWPORT), 1);
  EXPECT_EQ(mouse(SEL_MOTION, 30, 30), 1);  // plain motion, no button
  drag(40, 40, 120, 100);
  EXPECT_EQ(queuedPointerEvents(), 0u);
  EXPECT_FALSE(canvas()->grabbed());

  // The mode ended with the first drag, so the same movement now goes to the views and adds no
  // second viewport.
  drag(40, 40, 120, 100);
  EXPECT_EQ(queuedPointerEvents(), 4u);  // press, two motions, release
  EXPECT_EQ(canvas()->getNumViews(), 2u);
}

// Renders before recording the matrix, so that start-up changes to the camera are not mistaken for
// a turn. The frames between the motions give the camera manipulator the chance to act on any
// event that leaks through.
TEST_F(ViewportDrag, ADragInTheModeDoesNotTurnTheCameraBelowIt) {
  renderSomeFrames();
  const osg::Matrixd before = canvas()->getView(0)->getCamera()->getViewMatrix();
  command(ViewerWindow::ID_CREATE_VIEWPORT);
  mouse(SEL_LEFTBUTTONPRESS, 50, 50);
  for (int step = 1; step <= 10; ++step) {
    mouse(SEL_MOTION, 50 + 10 * step, 50 + 8 * step);
    canvas()->renderFrame();
  }
  mouse(SEL_LEFTBUTTONRELEASE, 150, 130);
  renderSomeFrames();
  EXPECT_EQ(canvas()->getView(0)->getCamera()->getViewMatrix(), before);
}

TEST_F(ViewportDrag, AReleaseWithoutAPressInTheModeOnlyEndsIt) {
  // The button went down before the command came (by its key).
  EXPECT_EQ(mouse(SEL_LEFTBUTTONPRESS, 20, 20), 1);
  command(ViewerWindow::ID_CREATE_VIEWPORT);
  EXPECT_EQ(mouse(SEL_LEFTBUTTONRELEASE, 200, 150), 1);
  EXPECT_EQ(canvas()->getNumViews(), 1u);
  expectModeOver();

  // Also after an earlier drag left its start point behind.
  command(ViewerWindow::ID_CREATE_VIEWPORT);
  drag(10, 10, 60, 60);
  ASSERT_EQ(canvas()->getNumViews(), 2u);
  // The mode is off at this press, so it must not count as a start; nor may the old start at 10,10
  // be used for the release.
  mouse(SEL_LEFTBUTTONPRESS, 20, 20);
  command(ViewerWindow::ID_CREATE_VIEWPORT);
  mouse(SEL_LEFTBUTTONRELEASE, 200, 150);
  EXPECT_EQ(canvas()->getNumViews(), 2u);
  expectModeOver();
}

// The repeated command arrives between press and release. A width of 40, from 10 to 50, shows that
// the start point survived it.
TEST_F(ViewportDrag, ChoosingTheCommandAgainKeepsTheDragGoing) {
  command(ViewerWindow::ID_CREATE_VIEWPORT);
  mouse(SEL_LEFTBUTTONPRESS, 10, 10);
  command(ViewerWindow::ID_CREATE_VIEWPORT);
  mouse(SEL_LEFTBUTTONRELEASE, 50, 40);
  ASSERT_EQ(canvas()->getNumViews(), 2u);
  EXPECT_EQ(canvas()->getView(1)->getCamera()->getViewport()->width(), 40);
}

// The second drag starts one past the last pixel in both directions, so its view must touch the
// right and bottom edges. Only outer edges are compared, which keeps the test independent of how
// an odd canvas size is halved.
TEST_F(ViewportDrag, TwoDragsMakeTwoViewsInCreationOrder) {
  command(ViewerWindow::ID_CREATE_VIEWPORT);
  drag(0, 0, width() / 2, height() / 2);
  command(ViewerWindow::ID_CREATE_VIEWPORT);
  drag(width(), height(), width() / 2, height() / 2);
  ASSERT_EQ(canvas()->getNumViews(), 3u);
  EXPECT_EQ(canvas()->getView(1)->getName(), "NewViewport");
  EXPECT_EQ(canvas()->getView(2)->getName(), "NewViewport");
  const osg::Viewport* upperLeft = canvas()->getView(1)->getCamera()->getViewport();
  const osg::Viewport* lowerRight = canvas()->getView(2)->getCamera()->getViewport();
  EXPECT_EQ(upperLeft->x(), 0);
  EXPECT_EQ(upperLeft->y() + upperLeft->height(), height());
  EXPECT_EQ(lowerRight->x() + lowerRight->width(), width());
  EXPECT_EQ(lowerRight->y(), 0);
}
