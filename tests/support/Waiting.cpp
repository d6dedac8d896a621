/*
 * Polls a condition in real time until it holds or a deadline passes, and builds the other waits
 * on that one loop. Screen waits take a fresh screenshot at each look, while window waits ask
 * xdotool through commandOutput and trim its text to a bare id or title.
 */
#include "Waiting.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Between two looks at a condition: short, so that a passing wait ends
// soon after the editor answered, long enough not to starve it of the CPU.
const int POLL_MS = 20;

}

::testing::AssertionResult waitFor(const std::function<bool()>& condition, const std::string& what,
                                   int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // The condition is checked before the clock, so it gets one look even with a timeout of 0.
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline)
      return ::testing::AssertionFailure() << "waited " << timeoutMs << " ms for " << what;
    std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MS));
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult waitForScreen(const std::function<bool(const Image&)>& condition,
                                         const std::string& what, Image& shot, int timeoutMs) {
  return waitFor(
      [&] {
        shot = screenshot();
        return !shot.empty() && condition(shot);
      },
      what, timeoutMs);
}

::testing::AssertionResult waitForStillScreen(const EditorProcess::Rect& region, Image& shot, int timeoutMs) {
  // Clears a picture left by an earlier wait, so the first look has nothing to compare with and at
  // least two are taken.
  shot = Image();
  Image previous;
  return waitFor(
      [&] {
        previous = screenshot();
        std::swap(previous, shot);
        if (shot.empty() || previous.width != shot.width || previous.height != shot.height) return false;
        // Clips the region to the picture, so x -10 with width 50 leaves columns 0 to 39; a region
        // wholly outside never counts as still.
        const int left = std::max(region.x, 0), top = std::max(region.y, 0);
        const int right = std::min(region.x + region.width, shot.width);
        const int bottom = std::min(region.y + region.height, shot.height);
        return right > left && bottom > top && shot.differing(previous, left, top, right - left, bottom - top, 0) == 0;
      },
      "the pixels to settle", timeoutMs);
}

std::string visibleWindowNamed(const std::string& name) {
  // xdotool matches a pattern, so the anchors keep out longer names that merely contain this one.
  const std::string found = commandOutput("xdotool search --onlyvisible --name '^" + name + "$' 2>/dev/null");
  return found.substr(0, found.find('\n'));
}

std::string waitForWindowNamed(const std::string& name) {
  std::string id;
  EXPECT_TRUE(waitFor([&] { return !(id = visibleWindowNamed(name)).empty(); }, "a window named " + name));
  return id;
}

std::string windowName(const std::string& windowId) {
  std::string name = commandOutput("xdotool getwindowname " + windowId + " 2>/dev/null");
  if (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

::testing::AssertionResult waitForTitleNaming(const std::string& windowId, const std::string& fileName,
                                              int timeoutMs) {
  // Matches from the bracket on, leaving what follows the name free.
  return waitFor([&] { return windowName(windowId).find("[" + fileName) != std::string::npos; },
                 "the title to name " + fileName, timeoutMs);
}

std::string focusedWindow() {
  const std::string id = commandOutput("xdotool getwindowfocus -f 2>/dev/null");
  return id.substr(0, id.find('\n'));
}
