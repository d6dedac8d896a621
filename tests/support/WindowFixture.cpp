/*
 * Gives each test a live ViewerWindow, waiting in the event loop until its canvas is laid out and
 * has rendered frames, and deletes it afterwards. Mouse input calls the canvas handler directly
 * instead of passing through the X server.
 */
#include "WindowFixture.h"
#include "editing/SceneEdits.h"

#include <osg/FrameStamp>

void WindowFixture::SetUp() {
  window = new ViewerWindow(testApp());
  window->create();
  window->show(FX::PLACEMENT_SCREEN);
  window->createView("Main", false, 0.0, 0.0, 1.0, 1.0);
  // The canvas gets its size from the first layout.
  ASSERT_TRUE(runUntil([this] { return canvas()->getWidth() > 1 && canvas()->getHeight() > 1; }));
  renderSomeFrames();
}

void WindowFixture::TearDown() {
  delete window;
  window = nullptr;
  // A round trip, so the server has handled the window's destruction before the next test starts.
  testApp()->flush(true);
}

long WindowFixture::mouse(FX::FXSelector type, FX::FXint x, FX::FXint y, FX::FXuint state) {
  FX::FXEvent event = FX::FXEvent();
  event.type = type;
  event.state = state;
  event.win_x = x;
  event.win_y = y;
  return canvas()->handle(canvas(), FXSEL(type, 0), &event);
}

unsigned int WindowFixture::frameNumber() const {
  return canvas()->getFrameStamp()->getFrameNumber();
}

void WindowFixture::changeDocument() {
  SceneDocument* document = window->getDocument();
  SceneEdits(*document).rename(document->getRoot(), document->getRoot()->getName());
}

// The canvas renders only when something changed, so each frame is asked for.
void WindowFixture::renderSomeFrames(unsigned int frames) {
  for (unsigned int i = 0; i < frames; ++i) {
    // Read before the request so that only a newer frame ends the wait.
    const unsigned int before = frameNumber();
    canvas()->requestFrame();
    ASSERT_TRUE(runUntil([&] { return frameNumber() > before; })) << "awaited a requested frame";
  }
}
