#include <gtest/gtest.h>

#include "EditorProcess.h"
#include "SampleScenes.h"
#include "TestApp.h"
#include "TextOnScreen.h"
#include "TreeOnScreen.h"
#include "Waiting.h"

namespace {

typedef EditorProcess::Rect Rect;

const Image::Pixel CLEAR_COLOUR{51, 51, 102};

std::string xy(int x, int y) {
  return std::to_string(x) + " " + std::to_string(y);
}

// Pixels of the region that the model covers: those not of the clear colour.
int modelPixels(const Image& shot, const Rect& canvas) {
  int count = 0;
  for (int y = canvas.y; y < canvas.y + canvas.height; ++y)
    for (int x = canvas.x; x < canvas.x + canvas.width; ++x)
      if (!(shot.at(x, y) == CLEAR_COLOUR)) ++count;
  return count;
}

}

// The cow in the editor, whose tree lists the top group, the cow's geode,
// its geometry and, below that, the geometry's one primitive set.
class TreeAndKeysEndToEnd : public ::testing::Test {
protected:
  std::string windowId;
  Rect window;
  Rect canvas;
  Rect topRow;   // the top row of the tree, selected at the start

  // False when the editor did not show the cow and its selected top row.
  bool start(EditorProcess& editor, const std::string& scene) {
    windowId = editor.waitForWindow(WAIT_MS);
    EXPECT_FALSE(windowId.empty()) << editor.errorOutput();
    if (windowId.empty() || !waitForTitleNaming(windowId, scene.substr(scene.rfind('/') + 1))) return false;
    window = editor.windowRect(windowId);
    Image shot;
    const bool shown = waitForScreen(
        [&](const Image& s) {
          canvas = colourBox(s, CLEAR_COLOUR, window);
          return canvas.width > 300 && modelPixels(s, canvas) > 1000 && selectedTreeRow(s, window).height > 0;
        },
        "the cow drawn and the top row selected", shot);
    EXPECT_TRUE(shown);
    if (!shown) return false;
    topRow = selectedTreeRow(shot, window);
    return waitForStillScreen(canvas, shot);
  }

  // The middle of the tree's row at an index counted from the top row.
  std::string rowPoint(int index) const {
    return xy(topRow.x + 60, topRow.y + index * topRow.height + topRow.height / 2);
  }

  // The whole width of the tree at the row's height.
  Rect rowBand(int index) const {
    const int left = canvas.x + canvas.width;
    return Rect{left, topRow.y + index * topRow.height, window.x + window.width - left, topRow.height};
  }

  ::testing::AssertionResult awaitSelectedRow(int index, const std::string& what) {
    Image shot;
    return waitForScreen([&](const Image& s) { return selectedTreeRow(s, window).y == topRow.y + index * topRow.height; },
                         what, shot);
  }

  // The pixels of the model once the canvas has changed past the test and
  // has done drawing.
  int awaitModel(const std::function<bool(int)>& test, const std::string& what) {
    Image shot;
    EXPECT_TRUE(waitForScreen([&](const Image& s) { return test(modelPixels(s, canvas)); }, what, shot));
    EXPECT_TRUE(waitForStillScreen(canvas, shot));
    return modelPixels(shot, canvas);
  }
};

// A primitive set's row is selected by a click like any other row.
TEST_F(TreeAndKeysEndToEnd, AClickSelectsAPrimitiveSetsRow) {
  const std::string cow = sharedScene("cow.osg");
  if (cow.empty()) GTEST_SKIP() << "the shared sample scenes are missing";
  EditorProcess editor({cow}, testHome());
  ASSERT_TRUE(start(editor, cow));

  // The geometry's row, opened with the keys: its primitive set comes below.
  ASSERT_EQ(xdotool("mousemove " + rowPoint(2) + " click 1"), 0);
  ASSERT_TRUE(awaitSelectedRow(2, "the geometry's row selected"));
  ASSERT_EQ(xdotool("key Right"), 0);
  Image shot;
  ASSERT_TRUE(waitForScreen(
      [&](const Image& s) {
        const Rect band = rowBand(3);
        return !s.filled(band.x, band.y, band.width, band.height, LIST_BACKGROUND, 0);
      },
      "the primitive set's row below the geometry's", shot));

  ASSERT_EQ(xdotool("mousemove " + rowPoint(3) + " click 1"), 0);
  EXPECT_TRUE(awaitSelectedRow(3, "the primitive set's row selected by the click"));
  EXPECT_EQ(editor.waitExit(0), -1) << "the editor ended: " << editor.errorOutput();
}

// The Name field of an unnamed object shows "<anonymous>" only as a hint:
// X typed at the end of what it shows names the object X.
TEST_F(TreeAndKeysEndToEnd, TypingIntoAnUnnamedObjectsFieldGivesTheTypedName) {
  const std::string cow = sharedScene("cow.osg");
  if (cow.empty()) GTEST_SKIP() << "the shared sample scenes are missing";
  EditorProcess editor({cow}, testHome());
  ASSERT_TRUE(start(editor, cow));
  Image shot;
  ASSERT_TRUE(waitForScreen([&](const Image& s) { return findText(s, "<anonymous>", rowBand(2)).width > 0; },
                            "the unnamed geometry's row", shot));

  ASSERT_EQ(xdotool("mousemove " + rowPoint(2) + " click 1"), 0);
  ASSERT_TRUE(awaitSelectedRow(2, "the geometry's row selected"));
  ASSERT_TRUE(waitForStillScreen(window, shot));
  const Rect field = nameFieldBelow(shot, selectedTreeRow(shot, window), window);
  ASSERT_GT(field.height, 8) << "no name field below the tree";
  ASSERT_EQ(xdotool("mousemove " + xy(field.x + field.width / 2, field.y + field.height / 2) + " click 1"), 0);
  ASSERT_EQ(xdotool("key End"), 0);
  ASSERT_EQ(xdotool("type X"), 0);
  ASSERT_EQ(xdotool("key Return"), 0);

  // With the top row selected again, the geometry's row is black on white.
  ASSERT_EQ(xdotool("mousemove " + rowPoint(0) + " click 1"), 0);
  ASSERT_TRUE(awaitSelectedRow(0, "the top row selected again"));
  EXPECT_TRUE(waitForScreen(
      [&](const Image& s) {
        return findText(s, "X", rowBand(2)).width > 0 && findText(s, "<anonymous>", rowBand(2)).width == 0;
      },
      "the geometry's row to read X alone", shot));
  EXPECT_EQ(editor.waitExit(0), -1) << "the editor ended: " << editor.errorOutput();
}

// Return after a rename gives the keys back to the tree, and the View
// menu's keys pressed over the canvas act on the view: they neither go into
// the name nor reach it later, when the field would lose the keys.
TEST_F(TreeAndKeysEndToEnd, AfterARenameTheViewKeysActOverTheCanvas) {
  const std::string cow = sharedScene("cow.osg");
  if (cow.empty()) GTEST_SKIP() << "the shared sample scenes are missing";
  EditorProcess editor({cow}, testHome());
  ASSERT_TRUE(start(editor, cow));
  Image shot;
  ASSERT_EQ(xdotool("mousemove " + rowPoint(1) + " click 1"), 0);
  ASSERT_TRUE(awaitSelectedRow(1, "the geode's row selected"));
  ASSERT_TRUE(waitForStillScreen(window, shot));
  const int filled = modelPixels(shot, canvas);
  const Rect field = nameFieldBelow(shot, selectedTreeRow(shot, window), window);
  ASSERT_GT(field.height, 8) << "no name field below the tree";
  ASSERT_EQ(xdotool("mousemove " + xy(field.x + field.width / 2, field.y + field.height / 2) + " click 1 key ctrl+a"), 0);
  ASSERT_EQ(xdotool("type cowx"), 0);
  ASSERT_EQ(xdotool("key Return"), 0);
  ASSERT_EQ(xdotool("key Down"), 0);
  ASSERT_TRUE(awaitSelectedRow(2, "the row below selected with the keys the tree has back"));

  movePointer(canvas.x + canvas.width / 2, canvas.y + canvas.height / 2);
  ASSERT_EQ(xdotool("key w"), 0);
  EXPECT_GT(awaitModel([&](int pixels) { return pixels < filled * 8 / 10; }, "the cow drawn as lines after w"), 0);

  // Another row takes the keys from wherever they are; the renamed row,
  // black on white again, reads as it was typed.
  ASSERT_EQ(xdotool("mousemove " + rowPoint(0) + " click 1"), 0);
  ASSERT_TRUE(awaitSelectedRow(0, "the top row selected"));
  ASSERT_TRUE(waitForStillScreen(window, shot));
  EXPECT_GT(findText(shot, "cowx", rowBand(1)).width, 0);
  EXPECT_EQ(findText(shot, "cowxw", rowBand(1)).width, 0) << "the w went into the name";
  EXPECT_EQ(editor.waitExit(0), -1) << "the editor ended: " << editor.errorOutput();
}

// With the tree focused, the View menu's keys act on the view as over the
// canvas, wherever the pointer is, and select no row by their letter.
TEST_F(TreeAndKeysEndToEnd, WithTheTreeFocusedTheViewKeysAct) {
  const std::string cow = sharedScene("cow.osg");
  if (cow.empty()) GTEST_SKIP() << "the shared sample scenes are missing";
  EditorProcess editor({cow}, testHome());
  ASSERT_TRUE(start(editor, cow));
  Image shot;
  ASSERT_TRUE(waitForStillScreen(canvas, shot));
  const int home = modelPixels(shot, canvas);

  // The cow's geode selected in the tree, which keeps the keys while the
  // wheel steps the view back over the canvas.
  ASSERT_EQ(xdotool("mousemove " + rowPoint(1) + " click 1"), 0);
  ASSERT_TRUE(awaitSelectedRow(1, "the geode's row selected"));
  movePointer(canvas.x + canvas.width / 2, canvas.y + canvas.height / 2);
  for (int notch = 0; notch < 4; ++notch) ASSERT_EQ(xdotool("click 4"), 0);
  const int far = awaitModel([&](int pixels) { return pixels < home * 7 / 10; }, "the cow to shrink under the wheel");

  // F over the tree frames the selected geode: the cow grows again.
  ASSERT_EQ(xdotool("mousemove " + rowPoint(4)), 0);
  ASSERT_EQ(xdotool("key f"), 0);
  const int framed = awaitModel([&](int pixels) { return pixels > far * 13 / 10; }, "the cow framed after f");

  // W draws it as lines; the selection stays where it was.
  ASSERT_EQ(xdotool("key w"), 0);
  EXPECT_GT(awaitModel([&](int pixels) { return pixels < framed * 8 / 10; }, "the cow drawn as lines after w"), 0);
  ASSERT_TRUE(waitForStillScreen(window, shot));
  EXPECT_EQ(selectedTreeRow(shot, window).y, topRow.y + topRow.height) << "a key moved the selection";
  EXPECT_EQ(editor.waitExit(0), -1) << "the editor ended: " << editor.errorOutput();
}

// Keys typed into the Find field filter the tree as they come: a text that
// matches nothing leaves the top row alone, one that matches a class
// selects its row, and Escape shows every row again.
TEST_F(TreeAndKeysEndToEnd, TypingInTheFindFieldFiltersTheTreeAndEscapeShowsItAll) {
  const std::string cow = sharedScene("cow.osg");
  if (cow.empty()) GTEST_SKIP() << "the shared sample scenes are missing";
  EditorProcess editor({cow}, testHome());
  ASSERT_TRUE(start(editor, cow));
  // Whether anything but the list's white is drawn across the tree at a row.
  const auto rowShown = [&](const Image& s, int index) {
    return !s.filled(topRow.x, topRow.y + index * topRow.height, topRow.width, topRow.height, LIST_BACKGROUND, 0);
  };
  Image shot;

  // A click on the top row gives the window the keys.
  ASSERT_EQ(xdotool("mousemove " + rowPoint(0) + " click 1"), 0);
  ASSERT_TRUE(awaitSelectedRow(0, "the top row selected"));
  ASSERT_EQ(xdotool("key ctrl+f"), 0);
  ASSERT_EQ(xdotool("type --delay 30 zzz"), 0);
  ASSERT_TRUE(waitForScreen([&](const Image& s) { return rowShown(s, 0) && !rowShown(s, 1); },
                            "the top row alone", shot));

  ASSERT_EQ(xdotool("key Escape"), 0);
  ASSERT_TRUE(waitForScreen([&](const Image& s) { return rowShown(s, 1) && rowShown(s, 2); }, "every row again", shot));

  ASSERT_EQ(xdotool("type --delay 30 type:Geode"), 0);
  EXPECT_TRUE(awaitSelectedRow(1, "the cow's geode selected"));
  ASSERT_TRUE(waitForScreen([&](const Image& s) { return rowShown(s, 1) && !rowShown(s, 2); },
                            "the geode's row without its geometry's", shot));
  EXPECT_EQ(editor.waitExit(0), -1) << "the editor ended: " << editor.errorOutput();
}
