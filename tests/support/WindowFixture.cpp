#include "WindowFixture.h"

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
  testApp()->flush(true);
}

void WindowFixture::renderSomeFrames(unsigned int frames) {
  const unsigned int start = canvas()->getFrameStamp()->getFrameNumber();
  ASSERT_TRUE(runUntil([&] { return canvas()->getFrameStamp()->getFrameNumber() >= start + frames; }));
}
