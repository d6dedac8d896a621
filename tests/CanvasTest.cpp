/*
 * Drives the FOX canvas with hand-made toolkit events and checks what reaches OpenSceneGraph:
 * queued events, viewports, projections, focus and frames. A fixture puts a 320 by 240 canvas in a
 * window, with a spy as its message target, and empties queue and spy before a test begins. Input
 * then goes straight to the canvas's message handler, except for one test that sends keys through
 * the shell. The resize fixture builds on this: it calls the configure handler itself and detaches
 * the views before the window goes. The last test stands alone, because it must change the shared
 * display settings before a canvas exists.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <osgGA/EventQueue>

#include <fxkeys.h>

#include "TestApp.h"
#include "tarnix/FXOSGCompositeViewer.h"
#include "tarnix/RatioViewport.h"

#include <osg/DisplaySettings>
#include <osg/FrameStamp>
#include <osg/Geometry>
#include <osgViewer/View>

using namespace FX;

namespace {

// A canvas target that records what the canvas offers it and answers with a
// chosen result.
class TargetSpy : public FXObject {
  FXDECLARE(TargetSpy)
public:
  // The canvas is constructed with this id, so it must come back in the id half of the selectors
  // offered to the spy.
  enum { ID_CANVAS = 1 };
  // 0 means "not handled", which lets the canvas go on with its own work; a test sets 1 to claim
  // the messages.
  long answer = 0;
  // Holds whole selectors, type and id together, in the order of arrival; take them apart with
  // FXSELTYPE and FXSELID.
  std::vector<FXSelector> offered;
  long onAnything(FXObject*, FXSelector sel, void*) {
    offered.push_back(sel);
    return answer;
  }
};

// The range runs over the message types and leaves the id open, so accelerator commands with
// another id land in the same handler as the canvas's messages.
FXDEFMAP(TargetSpy) TargetSpyMap[] = {FXMAPTYPES(SEL_NONE, SEL_LAST, TargetSpy::onAnything)};
FXIMPLEMENT(TargetSpy, FXObject, TargetSpyMap, ARRAYNUMBER(TargetSpyMap))

class CanvasInput : public ::testing::Test {
protected:
  // The shell owns the canvas as its child window, so only the shell and the visual are deleted by
  // hand.
  FXMainWindow* shell = nullptr;
  FXGLVisual* visual = nullptr;
  tarnix::FXOSGCompositeViewer* canvas = nullptr;
  TargetSpy spy;

  // The order matters: the window must exist and have its final size before a test runs, since the
  // expected y values are worked out from a height of 240.
  void SetUp() override {
    shell = new FXMainWindow(testApp(), "canvas", NULL, NULL, DECOR_ALL, 0, 0, 320, 240);
    visual = new FXGLVisual(testApp(), VISUAL_DOUBLEBUFFER);
    canvas = new tarnix::FXOSGCompositeViewer(shell, visual, &spy, TargetSpy::ID_CANVAS, LAYOUT_FILL_X | LAYOUT_FILL_Y);
    shell->create();
    shell->show(PLACEMENT_SCREEN);
    ASSERT_TRUE(runUntil("the canvas to fill the window",
                         [this] { return canvas->getWidth() == 320 && canvas->getHeight() == 240; }));
    // What showing the window brings (exposures, configures, focus) is
    // handled before the test starts with an empty queue.
    ASSERT_TRUE(catchUp());
    drainQueue();
    // Tests compare the number and positions of the recorded messages, so those from showing the
    // window must not be counted.
    spy.offered.clear();
  }

  // The shell goes first because it takes the canvas with it, and the canvas was built on the
  // visual. The synchronous flush finishes the destruction before the next test opens its own
  // window.
  void TearDown() override {
    delete shell;
    delete visual;
    testApp()->flush(true);
  }

  // The qualified call names the queue the canvas has as a graphics window, which is a different
  // one from the queues of its views.
  osgGA::EventQueue* queue() { return canvas->osgViewer::GraphicsWindow::getEventQueue(); }

  // takeEvents moves the events into a local list, which is dropped on return.
  void drainQueue() {
    osgGA::EventQueue::Events events;
    queue()->takeEvents(events);
  }

  // Works on a copy, so the queue stays as it is and a test can look at it repeatedly; the events
  // pile up until drainQueue is called. The references keep the adapters alive after the list of
  // events is gone.
  std::vector<osg::ref_ptr<osgGA::GUIEventAdapter>> queued() {
    osgGA::EventQueue::Events events;
    queue()->copyEvents(events);
    std::vector<osg::ref_ptr<osgGA::GUIEventAdapter>> adapters;
    for (auto& e : events)
      if (e->asGUIEventAdapter()) adapters.push_back(e->asGUIEventAdapter());
    return adapters;
  }

  // Calls the handler directly, with no window system in between, and returns its answer: 1 for
  // handled, 0 for not. The position is in canvas pixels counted from the top left. Event fields
  // not set here, such as the modifier state, are zero.
  long send(FXSelector type, FXint x, FXint y, FXint code = 0) {
    FXEvent event = FXEvent();
    event.type = type;
    event.win_x = x;
    event.win_y = y;
    event.code = code;
    event.moved = false;
    return canvas->handle(canvas, FXSEL(type, 0), &event);
  }
};

}

// The expected y is the canvas height minus the window's y: row 0 gives 240, row 239 gives 1.
// Positions outside the canvas are not clamped, so the release at 400, -5 arrives as 400, 245.
TEST_F(CanvasInput, ButtonsAreQueuedWithYUpwardAndTheirNumbers) {
  struct Case {
    FXSelector type;
    FXint winX, winY;
    osgGA::GUIEventAdapter::EventType expectedType;
    float x, y;
    int button;
  } cases[] = {
    {SEL_LEFTBUTTONPRESS, 0, 0, osgGA::GUIEventAdapter::PUSH, 0, 240, osgGA::GUIEventAdapter::LEFT_MOUSE_BUTTON},
    {SEL_LEFTBUTTONRELEASE, 0, 239, osgGA::GUIEventAdapter::RELEASE, 0, 1, osgGA::GUIEventAdapter::LEFT_MOUSE_BUTTON},
    {SEL_MIDDLEBUTTONPRESS, 10, 20, osgGA::GUIEventAdapter::PUSH, 10, 220, osgGA::GUIEventAdapter::MIDDLE_MOUSE_BUTTON},
    {SEL_MIDDLEBUTTONRELEASE, 10, 20, osgGA::GUIEventAdapter::RELEASE, 10, 220,
     osgGA::GUIEventAdapter::MIDDLE_MOUSE_BUTTON},
    {SEL_RIGHTBUTTONPRESS, 319, 120, osgGA::GUIEventAdapter::PUSH, 319, 120, osgGA::GUIEventAdapter::RIGHT_MOUSE_BUTTON},
    {SEL_RIGHTBUTTONRELEASE, 400, -5, osgGA::GUIEventAdapter::RELEASE, 400, 245,
     osgGA::GUIEventAdapter::RIGHT_MOUSE_BUTTON},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "message " << c.type << " at " << c.winX << "," << c.winY);
    drainQueue();
    EXPECT_EQ(send(c.type, c.winX, c.winY), 1);
    auto events = queued();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->getEventType(), c.expectedType);
    EXPECT_FLOAT_EQ(events[0]->getX(), c.x);
    EXPECT_FLOAT_EQ(events[0]->getY(), c.y);
    EXPECT_EQ(events[0]->getButton(), c.button);
    EXPECT_EQ(events[0]->getMouseYOrientation(), osgGA::GUIEventAdapter::Y_INCREASING_UPWARDS);
    // The spy answers 0 here, so the message is both offered to the target and queued. Its list is
    // not cleared between cases, hence the look at the last entry.
    ASSERT_FALSE(spy.offered.empty());
    EXPECT_EQ(FXSELTYPE(spy.offered.back()), c.type);
    EXPECT_EQ(FXSELID(spy.offered.back()), (FXuint)TargetSpy::ID_CANVAS);
  }
  EXPECT_FALSE(canvas->grabbed());
}

// The counts of six agree by chance. In the queue, the wheel code of -240 makes two events and the
// code of 0 none; the spy hears each of the six messages once, also the wheel message with code 0.
TEST_F(CanvasInput, MotionWheelAndKeysAreQueuedAtThePointer) {
  EXPECT_EQ(send(SEL_MOTION, 5, 40), 1);
  EXPECT_EQ(send(SEL_MOUSEWHEEL, 7, 30, 120), 1);
  // Two notches are two steps; the toolkit's code of 0 is none.
  EXPECT_EQ(send(SEL_MOUSEWHEEL, 7, 30, -240), 1);
  EXPECT_EQ(send(SEL_MOUSEWHEEL, 7, 30, 0), 1);
  // The toolkit goes on with a key press: its accelerators and Tab.
  EXPECT_EQ(send(SEL_KEYPRESS, 5, 40, KEY_w), 0);
  EXPECT_EQ(send(SEL_KEYRELEASE, 5, 40, KEY_w), 1);
  auto events = queued();
  ASSERT_EQ(events.size(), 6u);
  // No button is down, so the motion is a MOVE and not a DRAG; its y is 240 - 40 = 200.
  EXPECT_EQ(events[0]->getEventType(), osgGA::GUIEventAdapter::MOVE);
  EXPECT_FLOAT_EQ(events[0]->getY(), 200);
  EXPECT_EQ(events[1]->getEventType(), osgGA::GUIEventAdapter::SCROLL);
  EXPECT_EQ(events[1]->getScrollingMotion(), osgGA::GUIEventAdapter::SCROLL_UP);
  EXPECT_FLOAT_EQ(events[1]->getX(), 7);
  EXPECT_FLOAT_EQ(events[1]->getY(), 210);
  EXPECT_EQ(events[2]->getScrollingMotion(), osgGA::GUIEventAdapter::SCROLL_DOWN);
  EXPECT_EQ(events[3]->getScrollingMotion(), osgGA::GUIEventAdapter::SCROLL_DOWN);
  EXPECT_EQ(events[4]->getEventType(), osgGA::GUIEventAdapter::KEYDOWN);
  EXPECT_EQ(events[4]->getKey(), KEY_w);
  EXPECT_EQ(events[5]->getEventType(), osgGA::GUIEventAdapter::KEYUP);
  EXPECT_EQ(events[5]->getKey(), KEY_w);
  ASSERT_EQ(spy.offered.size(), 6u);
  EXPECT_EQ(FXSELTYPE(spy.offered[1]), (FXuint)SEL_MOUSEWHEEL);
  EXPECT_EQ(FXSELTYPE(spy.offered[4]), (FXuint)SEL_KEYPRESS);
}

// A key reaches the canvas through its shell, which has the key's
// accelerator: the key does what the accelerator says and nothing in the
// views, while other keys go to the views.
TEST_F(CanvasInput, AnAcceleratorOfTheShellIsTheToolkitsAndOtherKeysAreTheViews) {
  // The id 7 differs from ID_CANVAS, so this selector can only come from the accelerator table and
  // not from the canvas offering an event.
  const FXSelector command = FXSEL(SEL_COMMAND, 7);
  shell->getAccelTable()->addAccel(parseAccel("V"), &spy, command);
  shell->getAccelTable()->addAccel(parseAccel("Ctrl-W"), &spy, command);
  // The shell passes a key that is no accelerator to its focus window, so without this the plain
  // keys would not arrive at the canvas.
  canvas->setFocus();
  struct Case {
    FXuint code, state;
    bool accelerator;
  } cases[] = {
    {KEY_v, 0, true},
    {KEY_w, CONTROLMASK, true},
    {KEY_w, 0, false},
    {KEY_V, SHIFTMASK, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.code << " with modifiers " << c.state);
    drainQueue();
    spy.offered.clear();
    FXEvent event = FXEvent();
    event.type = SEL_KEYPRESS;
    event.code = c.code;
    event.state = c.state;
    shell->handle(shell, FXSEL(SEL_KEYPRESS, 0), &event);
    // Searches the list instead of checking its size, because the canvas offers the spy the
    // ordinary key presses too.
    const bool commanded = std::find(spy.offered.begin(), spy.offered.end(), command) != spy.offered.end();
    EXPECT_EQ(commanded, c.accelerator);
    EXPECT_EQ(queued().size(), c.accelerator ? 0u : 1u);
  }
}

// The answer of 1 stops the queueing but not the grab, which is taken on the press and given up on
// the release. The key press now returns 1, where an unclaimed one returns 0.
TEST_F(CanvasInput, ATargetThatHandlesAnEventKeepsItOutOfTheQueueButTheGrabStays) {
  spy.answer = 1;
  EXPECT_EQ(send(SEL_LEFTBUTTONPRESS, 30, 30), 1);
  EXPECT_TRUE(canvas->grabbed());
  EXPECT_EQ(send(SEL_MOTION, 40, 40), 1);
  EXPECT_EQ(send(SEL_KEYPRESS, 40, 40, KEY_v), 1);
  EXPECT_TRUE(queued().empty());
  EXPECT_EQ(send(SEL_LEFTBUTTONRELEASE, 50, 50), 1);
  EXPECT_FALSE(canvas->grabbed());
  EXPECT_TRUE(queued().empty());
}

// The check for disabled comes before everything else: no offer to the target, no queue entry, no
// grab, and an answer of 0.
TEST_F(CanvasInput, ADisabledCanvasQueuesNothingAndOffersNothing) {
  canvas->disable();
  for (FXSelector type : {SEL_MOTION, SEL_MOUSEWHEEL, SEL_KEYPRESS, SEL_KEYRELEASE, SEL_LEFTBUTTONPRESS,
                          SEL_LEFTBUTTONRELEASE, SEL_MIDDLEBUTTONPRESS, SEL_RIGHTBUTTONPRESS}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(send(type, 10, 10), 0);
  }
  EXPECT_TRUE(queued().empty());
  EXPECT_TRUE(spy.offered.empty());
  EXPECT_FALSE(canvas->grabbed());
}

TEST_F(CanvasInput, APressTakesTheFocusAndAnyReleaseEndsTheGrab) {
  // Makes sure the focus starts elsewhere, or the check after the press would prove nothing.
  EXPECT_NE(shell->getFocus(), canvas);
  send(SEL_LEFTBUTTONPRESS, 10, 10);
  EXPECT_EQ(shell->getFocus(), canvas);
  EXPECT_TRUE(canvas->grabbed());
  send(SEL_RIGHTBUTTONPRESS, 10, 10);
  send(SEL_RIGHTBUTTONRELEASE, 10, 10);
  EXPECT_FALSE(canvas->grabbed());  // although the left button is still held
}

// Closing only makes the canvas invalid, and realizing makes it valid again. The context pointer
// must be the same one afterwards, since GL objects belong to the context they were made in.
TEST_F(CanvasInput, CloseAndRealizeKeepTheSameContext) {
  void* context = canvas->getContext();
  ASSERT_NE(context, nullptr);
  EXPECT_TRUE(canvas->valid());
  canvas->closeImplementation();
  EXPECT_FALSE(canvas->valid());
  EXPECT_TRUE(canvas->realizeImplementation());
  EXPECT_TRUE(canvas->valid());
  EXPECT_EQ(canvas->getContext(), context);
}

TEST_F(CanvasInput, WarpPointerTruncatesToCanvasPixels) {
  canvas->requestWarpPointer(10.7f, 20.2f);
  // The warp must have reached the display server before the pointer is asked for its position.
  testApp()->flush(true);
  // Starting at -1 keeps a query that fills in nothing from passing. The y comes back as 20, so
  // the warp counts from the top and is not flipped as the queued events are.
  FXint x = -1, y = -1;
  FXuint buttons;
  canvas->getCursorPosition(x, y, buttons);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
}

namespace {

// A view as the editor makes them: a perspective camera on the canvas with
// either a ratio viewport or a plain pixel viewport.
osg::ref_ptr<osgViewer::View> addView(tarnix::FXOSGCompositeViewer* canvas, osg::Viewport* viewport) {
  osg::ref_ptr<osgViewer::View> view = new osgViewer::View;
  view->getCamera()->setViewport(viewport);
  view->getCamera()->setGraphicsContext(canvas);
  view->getCamera()->setProjectionMatrixAsPerspective(45.0, viewport->width() / viewport->height(), 0.1, 1000.0);
  canvas->addView(view.get());
  return view;
}

struct Perspective {
  double fovy = 0, aspect = 0, zNear = 0, zFar = 0;
};

// The result of the matrix call is dropped: for a projection that is no perspective the field of
// view stays 0, which fails a comparison with 45.
Perspective perspectiveOf(osgViewer::View* view) {
  Perspective p;
  view->getCamera()->getProjectionMatrixAsPerspective(p.fovy, p.aspect, p.zNear, p.zFar);
  return p;
}

// Takes everything out of the queue and returns only the resizes, so a second call finds nothing
// from before. That also makes it a way to empty a view's queue.
std::vector<osg::ref_ptr<osgGA::GUIEventAdapter>> resizeEvents(osgGA::EventQueue* queue) {
  osgGA::EventQueue::Events events;
  queue->takeEvents(events);
  std::vector<osg::ref_ptr<osgGA::GUIEventAdapter>> resizes;
  for (auto& e : events) {
    osgGA::GUIEventAdapter* adapter = e->asGUIEventAdapter();
    if (adapter && adapter->getEventType() == osgGA::GUIEventAdapter::RESIZE) resizes.push_back(adapter);
  }
  return resizes;
}

}

class CanvasResize : public CanvasInput {
protected:
  // The queues of the views and of the canvas are emptied after the resize and before the
  // configure message, so what a test finds in them comes from that one message.
  void resizeCanvas(FXint width, FXint height) {
    canvas->resize(width, height);
    for (unsigned int i = 0; i < canvas->getNumViews(); ++i) resizeEvents(canvas->getView(i)->getEventQueue());
    drainQueue();
    FXEvent event;
    canvas->handle(canvas, FXSEL(SEL_CONFIGURE, 0), &event);
  }
  // Views leave before the base class deletes the shell and with it the canvas their cameras draw
  // to. Taking index 0 each time works because the remaining views move down.
  void TearDown() override {
    while (canvas->getNumViews() != 0) canvas->detachView(canvas->getView(0));
    CanvasInput::TearDown();
  }
};

// Odd sizes show the rounding: half of 801 is 400.5, which the viewport keeps as it is, while the
// resize event carries the whole number 400. Each view hears of its own rectangle; the canvas's
// queue and traits get the full 801 by 601.
TEST_F(CanvasResize, RatioViewportsFollowTheCanvasAndTheirQueuesHearOfIt) {
  osg::ref_ptr<osgViewer::View> main = addView(canvas, new tarnix::RatioViewport(0, 0, 1, 1, 320, 240));
  osg::ref_ptr<osgViewer::View> quarter = addView(canvas, new tarnix::RatioViewport(0.5, 0.5, 0.5, 0.5, 320, 240));
  resizeCanvas(801, 601);

  const osg::Viewport* q = quarter->getCamera()->getViewport();
  EXPECT_DOUBLE_EQ(q->x(), 400.5);
  EXPECT_DOUBLE_EQ(q->y(), 300.5);
  EXPECT_DOUBLE_EQ(q->width(), 400.5);
  EXPECT_DOUBLE_EQ(q->height(), 300.5);
  auto events = resizeEvents(quarter->getEventQueue());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]->getWindowX(), 400);
  EXPECT_EQ(events[0]->getWindowY(), 300);
  EXPECT_EQ(events[0]->getWindowWidth(), 400);
  EXPECT_EQ(events[0]->getWindowHeight(), 300);

  events = resizeEvents(main->getEventQueue());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]->getWindowWidth(), 801);
  EXPECT_EQ(events[0]->getWindowHeight(), 601);
  events = resizeEvents(queue());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]->getWindowWidth(), 801);
  EXPECT_EQ(canvas->getTraits()->width, 801);
  EXPECT_EQ(canvas->getTraits()->height, 601);
}

TEST_F(CanvasResize, PerspectiveKeepsItsVerticalFieldOfViewAndFollowsTheAspect) {
  osg::ref_ptr<osgViewer::View> main = addView(canvas, new tarnix::RatioViewport(0, 0, 1, 1, 320, 240));
  struct Case {
    FXint width, height;
  } cases[] = {{640, 240}, {640, 480}, {640, 120}, {320, 240}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    resizeCanvas(c.width, c.height);
    const Perspective p = perspectiveOf(main.get());
    EXPECT_NEAR(p.fovy, 45.0, 1e-9);
    EXPECT_NEAR(p.aspect, double(c.width) / c.height, 1e-9);
    EXPECT_NEAR(p.zNear, 0.1, 1e-9);
    // The far plane gets a wider tolerance since it is worked back from the matrix, where a value
    // as large as 1000 loses more digits.
    EXPECT_NEAR(p.zFar, 1000.0, 1e-6);
  }
}

// Going from 320x240 to 640x480 keeps the aspect at 4:3. The matrices are compared exactly, so
// even a rounding difference fails.
TEST_F(CanvasResize, UniformScalingLeavesTheProjectionAlone) {
  osg::ref_ptr<osgViewer::View> main = addView(canvas, new tarnix::RatioViewport(0, 0, 1, 1, 320, 240));
  const osg::Matrixd before = main->getCamera()->getProjectionMatrix();
  resizeCanvas(640, 480);
  EXPECT_EQ(main->getCamera()->getProjectionMatrix(), before);
}

// The new size changes the aspect from 1.33 to 5, so a viewport that wrongly followed the canvas
// would show it. The view's own queue gets no resize either.
TEST_F(CanvasResize, PlainViewportsKeepRectangleAndProjection) {
  osg::ref_ptr<osgViewer::View> fixed = addView(canvas, new osg::Viewport(10, 20, 100, 50));
  const osg::Matrixd before = fixed->getCamera()->getProjectionMatrix();
  resizeCanvas(500, 100);
  const osg::Viewport* v = fixed->getCamera()->getViewport();
  EXPECT_EQ(v->x(), 10);
  EXPECT_EQ(v->y(), 20);
  EXPECT_EQ(v->width(), 100);
  EXPECT_EQ(v->height(), 50);
  EXPECT_EQ(fixed->getCamera()->getProjectionMatrix(), before);
  EXPECT_TRUE(resizeEvents(fixed->getEventQueue()).empty());
}

// A height of 0 has no aspect, so the projection must stay as it was instead of taking in an
// infinity. The next real size then has to give the right aspect, 640 / 240, although the size
// before it was 0 high.
TEST_F(CanvasResize, ZeroHeightLeavesTheProjectionUsable) {
  osg::ref_ptr<osgViewer::View> main = addView(canvas, new tarnix::RatioViewport(0, 0, 1, 1, 320, 240));
  const osg::Matrixd before = main->getCamera()->getProjectionMatrix();
  resizeCanvas(320, 0);
  EXPECT_EQ(main->getCamera()->getProjectionMatrix(), before);
  resizeCanvas(640, 240);
  EXPECT_NEAR(perspectiveOf(main.get()).aspect, 640.0 / 240.0, 1e-9);
}

TEST_F(CanvasResize, ATargetThatHandlesTheConfigureSuppressesAllOfIt) {
  osg::ref_ptr<osgViewer::View> main = addView(canvas, new tarnix::RatioViewport(0, 0, 1, 1, 320, 240));
  // Set only now, so that the configure message is the one claimed. Viewport, projection and both
  // queues must then stay as they were.
  spy.answer = 1;
  resizeCanvas(640, 120);
  EXPECT_EQ(main->getCamera()->getViewport()->width(), 320);
  EXPECT_TRUE(resizeEvents(queue()).empty());
  EXPECT_TRUE(resizeEvents(main->getEventQueue()).empty());
  EXPECT_NEAR(perspectiveOf(main.get()).aspect, 320.0 / 240.0, 1e-9);
}

TEST_F(CanvasResize, DetachingTheMiddleOfThreeViewsKeepsTheOthersInOrder) {
  osg::ref_ptr<osgViewer::View> first = addView(canvas, new tarnix::RatioViewport(0, 0, 1, 1, 320, 240));
  osg::ref_ptr<osgViewer::View> second = addView(canvas, new tarnix::RatioViewport(0, 0, 1, 1, 320, 240));
  osg::ref_ptr<osgViewer::View> third = addView(canvas, new tarnix::RatioViewport(0, 0, 1, 1, 320, 240));
  // Renders once so that the views have their scene views; the detach is thus tested on a canvas
  // that has already drawn.
  canvas->renderFrame();
  ASSERT_NE(canvas->getSceneView(second.get()), nullptr);

  canvas->detachView(second.get());
  ASSERT_EQ(canvas->getNumViews(), 2u);
  EXPECT_EQ(canvas->getView(0), first.get());
  EXPECT_EQ(canvas->getView(1), third.get());

  canvas->detachView(second.get());  // no longer there: nothing happens
  EXPECT_EQ(canvas->getNumViews(), 2u);
}

namespace {

// Views made one after the other in the same memory, as the allocator often
// gives a new object the place of one just freed.
alignas(osgViewer::View) unsigned char viewPlace[sizeof(osgViewer::View)];

// Only one such view may be alive at a time, since each new one is built in the same bytes, and
// deleting frees nothing. The class must not gain data members: the buffer has the size of the
// base class.
class SamePlaceView : public osgViewer::View {
public:
  static void* operator new(size_t) { return viewPlace; }
  static void operator delete(void*) {}
};

}

// A click gives the view under it the focus, also a view that took the
// place of one that had the focus and was taken out of the canvas.
TEST_F(CanvasResize, AClickFocusesAViewMadeWhereARemovedFocusedViewWas) {
  osg::ref_ptr<osgViewer::View> main = addView(canvas, new tarnix::RatioViewport(0, 0, 1, 1, 320, 240));
  // The viewport is the upper right quarter, x from 160 to 320 and y from 120 to 240 counted
  // upward. It lies over the main view, which fills the canvas.
  const auto addQuarter = [&] {
    osg::ref_ptr<osgViewer::View> view = new SamePlaceView;
    view->getCamera()->setViewport(new tarnix::RatioViewport(0.5, 0.5, 0.5, 0.5, 320, 240));
    view->getCamera()->setGraphicsContext(canvas);
    canvas->addView(view.get());
    return view;
  };
  // The press and release only queue events; the focus is looked at after a frame, which is when
  // the views' events are processed.
  const auto click = [&](FXint x, FXint y) {
    send(SEL_LEFTBUTTONPRESS, x, y);
    send(SEL_LEFTBUTTONRELEASE, x, y);
    canvas->renderFrame();
  };
  osg::ref_ptr<osgViewer::View> quarter = addQuarter();
  // Window y 60 is 180 counted upward, so the click falls inside the quarter.
  click(240, 60);
  ASSERT_EQ(canvas->getViewWithFocus(), quarter.get());

  canvas->detachView(quarter.get());
  // Unties the camera from the canvas as well, so that the view can be destroyed below with
  // nothing left pointing from one to the other.
  quarter->getCamera()->setGraphicsContext(NULL);
  EXPECT_EQ(canvas->getViewWithFocus(), nullptr);
  // Kept for its address alone; the object is destroyed on the next line, so this must not be
  // dereferenced.
  const osgViewer::View* gone = quarter.get();
  quarter = NULL;
  osg::ref_ptr<osgViewer::View> again = addQuarter();
  // Checks the setup itself: with a different address the test would no longer cover the case of a
  // reused place.
  ASSERT_EQ(again.get(), gone);
  click(240, 60);
  EXPECT_EQ(canvas->getViewWithFocus(), again.get());
  // Window y 200 is 40 counted upward, outside the quarter, so only the main view is under the
  // pointer.
  click(40, 200);
  EXPECT_EQ(canvas->getViewWithFocus(), main.get());
}

TEST_F(CanvasResize, EachPaintRendersOneFrameWithoutAskingTheTarget) {
  addView(canvas, new tarnix::RatioViewport(0, 0, 1, 1, 320, 240));
  // The first frame is rendered before counting, so the paint message is measured on a canvas that
  // is already running.
  canvas->renderFrame();
  const unsigned int before = canvas->getFrameStamp()->getFrameNumber();
  FXEvent event;
  EXPECT_EQ(canvas->handle(canvas, FXSEL(SEL_PAINT, 0), &event), 1);
  EXPECT_EQ(canvas->getFrameStamp()->getFrameNumber(), before + 1);
  // Unlike input and configure messages, a paint is not offered to the target.
  EXPECT_TRUE(spy.offered.empty());
}

namespace {

// A triangle five units in front of a camera at the origin.
osg::ref_ptr<osg::Geometry> triangleAhead() {
  osg::ref_ptr<osg::Vec3Array> corners = new osg::Vec3Array;
  corners->push_back(osg::Vec3(-1, -1, -5));
  corners->push_back(osg::Vec3(1, -1, -5));
  corners->push_back(osg::Vec3(0, 1, -5));
  osg::ref_ptr<osg::Geometry> triangle = new osg::Geometry;
  triangle->setVertexArray(corners.get());
  triangle->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLES, 0, 3));
  // Both flags ask for the opposite of what the canvas does, so the test can tell the canvas's
  // choice from the geometry's own.
  triangle->setUseDisplayList(true);
  triangle->setUseVertexBufferObjects(false);
  return triangle;
}

}

// A scene file's geometries mostly ask for display lists, which a software
// renderer makes slowly by the ten thousand; the canvas draws them from
// buffer objects instead and leaves their own flags as the file has them.
TEST_F(CanvasResize, GeometriesAreDrawnFromBufferObjectsWithTheirFlagsLeftAsTheyAre) {
  osg::ref_ptr<osgViewer::View> view = addView(canvas, new tarnix::RatioViewport(0, 0, 1, 1, 320, 240));
  // With the identity the camera sits at the origin and looks along negative z, so the triangle at
  // z = -5 is in sight. Were it culled, it would not be drawn and no buffer object would be made.
  view->getCamera()->setViewMatrix(osg::Matrix::identity());
  osg::ref_ptr<osg::Geometry> triangle = triangleAhead();
  view->setSceneData(triangle.get());
  canvas->renderFrame();

  // Display lists and buffer objects are kept per context, so both are looked up by this id; a
  // list of 0 means none was compiled.
  const unsigned int context = canvas->getState()->getContextID();
  EXPECT_EQ(triangle->getDisplayList(context), 0u);
  ASSERT_TRUE(triangle->getVertexArray()->getBufferObject());
  EXPECT_TRUE(triangle->getVertexArray()->getBufferObject()->getGLBufferObject(context));
  EXPECT_TRUE(triangle->getUseDisplayList());
  EXPECT_FALSE(triangle->getUseVertexBufferObjects());
}

// A user who chose the library's way of drawing through its environment
// variable keeps it.
TEST(CanvasDrawing, KeepsTheDrawingWayTheUserChose) {
  // These settings are shared by the whole process, so the old hint is saved here and put back
  // below for the other tests.
  osg::DisplaySettings* shared = osg::DisplaySettings::instance().get();
  const osg::DisplaySettings::VertexBufferHint before = shared->getVertexBufferHint();
  shared->setVertexBufferHint(osg::DisplaySettings::VERTEX_ARRAY_OBJECT);
  FXGLVisual visual(testApp(), VISUAL_DOUBLEBUFFER);
  FXMainWindow* shell = new FXMainWindow(testApp(), "canvas");
  tarnix::FXOSGCompositeViewer* canvas = new tarnix::FXOSGCompositeViewer(shell, &visual);
  // Restored before the check, so the canvas passes only if it took the hint over when it was
  // constructed and does not read the shared value later.
  shared->setVertexBufferHint(before);
  EXPECT_EQ(canvas->getState()->getActiveDisplaySettings()->getVertexBufferHint(),
            osg::DisplaySettings::VERTEX_ARRAY_OBJECT);
  // The shell must be deleted here, before the visual, which is a local and goes at the end of the
  // test.
  delete shell;
}
