#include <gtest/gtest.h>

#include "EditorProcess.h"
#include "Image.h"
#include "SampleScenes.h"
#include "TestApp.h"
#include "Waiting.h"

namespace {

const Image::Pixel CLEAR_COLOUR{51, 51, 102};

// Pixels of the canvas that the model covers: those not of the clear colour.
int modelPixels(const Image& shot, const EditorProcess::Rect& canvas) {
  int count = 0;
  for (int y = canvas.y; y < canvas.y + canvas.height; ++y)
    for (int x = canvas.x; x < canvas.x + canvas.width; ++x)
      if (!(shot.at(x, y) == CLEAR_COLOUR)) ++count;
  return count;
}

}

// The cow, seen from its side, with the keys and the wheel of a user.
class ViewToolsEndToEnd : public ::testing::Test {
protected:
  std::string windowId;
  EditorProcess::Rect window;
  EditorProcess::Rect canvas;

  // The pixels of the model once the editor shows it and has done drawing.
  int start(EditorProcess& editor) {
    windowId = editor.waitForWindow(WAIT_MS);
    EXPECT_FALSE(windowId.empty()) << editor.errorOutput();
    if (windowId.empty()) return 0;
    window = editor.windowRect(windowId);
    Image shot;
    EXPECT_TRUE(waitForScreen(
        [&](const Image& s) {
          canvas = colourBox(s, CLEAR_COLOUR, window);
          return canvas.width > 300 && modelPixels(s, canvas) > 1000;
        },
        "the cow to be drawn", shot));
    EXPECT_TRUE(waitForStillScreen(canvas, shot));
    return modelPixels(shot, canvas);
  }

  // Waits until the model's pixels pass the test, then until the canvas is
  // still; the pixels then.
  int awaitModel(const std::function<bool(int)>& test, const std::string& what) {
    Image shot;
    EXPECT_TRUE(waitForScreen([&](const Image& s) { return test(modelPixels(s, canvas)); }, what, shot));
    EXPECT_TRUE(waitForStillScreen(canvas, shot));
    return modelPixels(shot, canvas);
  }
};

// As in the library's own viewer: each notch away from the user steps
// back by a tenth, each notch towards the user steps forward by a tenth.
// The toolkit sends some notches twice, once with no motion at all, which
// must not step forward.
TEST_F(ViewToolsEndToEnd, TheWheelStepsBackAndForwardByEqualNotches) {
  const std::string cow = sharedScene("cow.osg");
  if (cow.empty()) GTEST_SKIP() << "the shared sample scenes are missing";
  EditorProcess editor({cow}, testHome());
  const int side = start(editor);
  ASSERT_GT(side, 0);
  movePointer(canvas.x + canvas.width / 2, canvas.y + canvas.height / 2);
  // A middle click gives the window the keys, for the Ctrl-Q at the end.
  ASSERT_EQ(xdotool("click 2"), 0);

  // Three steps back leave (1/1.1)^6 of the pixels, 0.56; two would leave 0.68.
  for (int notch = 0; notch < 3; ++notch) ASSERT_EQ(xdotool("click 4"), 0);
  const int far = awaitModel([&](int pixels) { return pixels < side * 62 / 100; }, "the cow to shrink, three notches away");
  EXPECT_GT(far, side * 50 / 100) << "more than three steps back";

  // Three steps forward bring it back, to within what 1.1 and 0.9 differ by.
  for (int notch = 0; notch < 3; ++notch) ASSERT_EQ(xdotool("click 5"), 0);
  const int back = awaitModel([&](int pixels) { return pixels > side * 95 / 100; }, "the cow back, three notches nearer");
  EXPECT_LT(back, side * 115 / 100) << "more than three steps forward";

  ASSERT_EQ(xdotool("key ctrl+q"), 0);
  EXPECT_EQ(editor.waitExit(WAIT_MS), 0);
}

TEST_F(ViewToolsEndToEnd, TheWheelZoomsAndWAndTheViewMenuSwitchThePolygonMode) {
  const std::string cow = sharedScene("cow.osg");
  if (cow.empty()) GTEST_SKIP() << "the shared sample scenes are missing";
  EditorProcess editor({cow}, testHome());
  const int side = start(editor);
  ASSERT_GT(side, 0);
  movePointer(canvas.x + canvas.width / 2, canvas.y + canvas.height / 2);

  // Towards the user: nearer.
  for (int notch = 0; notch < 3; ++notch) ASSERT_EQ(xdotool("click 5"), 0);
  const int near =
      awaitModel([&](int pixels) { return pixels > side * 13 / 10; }, "the cow to grow under the wheel");

  // A middle click gives the canvas the keys and leaves the camera where it is.
  ASSERT_EQ(xdotool("click 2"), 0);
  ASSERT_EQ(xdotool("key w"), 0);
  const int lines = awaitModel([&](int pixels) { return pixels < near * 8 / 10; }, "the cow drawn as lines after w");
  EXPECT_GT(lines, 0);
  ASSERT_EQ(xdotool("key w"), 0);
  const int points = awaitModel([&](int pixels) { return pixels < lines * 8 / 10; }, "the cow drawn as points after w");
  EXPECT_GT(points, 0);

  // The View menu by its keys; Polygon Mode is its seventh item, and Fill
  // the first of its own. The pointer waits right of the menu, which would
  // otherwise open under it and choose the item below it.
  movePointer(canvas.x + canvas.width * 9 / 10, canvas.y + canvas.height / 2);
  ASSERT_EQ(xdotool("key alt+v"), 0);
  for (int item = 0; item < 7; ++item) ASSERT_EQ(xdotool("key Down"), 0);
  ASSERT_EQ(xdotool("key Right Down Return"), 0);
  const int filled = awaitModel([&](int pixels) { return pixels > near * 95 / 100; },
                                "the cow filled again after View > Polygon Mode > Fill");
  EXPECT_LE(filled, near * 105 / 100);

  // The menus' single-key accelerators still work over the canvas.
  movePointer(canvas.x + canvas.width / 2, canvas.y + canvas.height / 2);
  const CursorLook arrow = pointerCursor();
  ASSERT_EQ(xdotool("key v"), 0);
  EXPECT_TRUE(waitFor([&] { return !(pointerCursor() == arrow); }, "the canvas's cursor to change after V"));

  ASSERT_EQ(xdotool("key ctrl+q"), 0);
  EXPECT_EQ(editor.waitExit(WAIT_MS), 0);
}
