#include <gtest/gtest.h>
#include <osg/PositionAttitudeTransform>
#include <sys/stat.h>

#include "EditorProcess.h"
#include "SampleScenes.h"
#include "TestApp.h"
#include "TreeOnScreen.h"
#include "Waiting.h"

namespace {

typedef EditorProcess::Rect Rect;

// The views' default background.
const Image::Pixel CLEAR_COLOUR{51, 51, 102};

// The share of a square in the middle of the canvas (the left part of the
// window) that shows the clear colour; -1 when the square is not on the
// picture.
double clearShareInTheMiddle(const Image& picture, const Rect& window) {
  const int size = 40;
  const int left = window.x + window.width * 3 / 10 - size / 2;
  const int top = window.y + window.height / 2 - size / 2;
  if (left < 0 || top < 0 || left + size > picture.width || top + size > picture.height) return -1;
  int clear = 0;
  for (int y = top; y < top + size; ++y)
    for (int x = left; x < left + size; ++x)
      if (picture.filled(x, y, 1, 1, CLEAR_COLOUR)) ++clear;
  return double(clear) / (size * size);
}

std::string xy(int x, int y) {
  return std::to_string(x) + " " + std::to_string(y);
}

}

// A user selects the transform's row, goes from its Name field to the X
// field with Tab, types a new position and presses Return: the box that
// filled the middle of the view moves out of it.
TEST(TransformEndToEnd, TypingAPositionWithTheKeysMovesTheModelInTheView) {
  const std::string folder = testHome() + "/scenes-transform";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  osg::ref_ptr<osg::PositionAttitudeTransform> mover = new osg::PositionAttitudeTransform;
  mover->setName("Mover");
  mover->addChild(makeBoxScene(1.0f).get());
  const std::string scene = writeScene(*mover, folder, "mover.osg");
  ASSERT_FALSE(scene.empty());

  EditorProcess editor({scene}, testHome());
  const std::string id = editor.waitForWindow(WAIT_MS);
  ASSERT_FALSE(id.empty()) << editor.errorOutput();
  const Rect window = editor.windowRect(id);
  Image picture;
  waitForScreen([&](const Image& p) { return selectedTreeRow(p, window).height > 0 && clearShareInTheMiddle(p, window) == 0; },
                "the box in the middle of the canvas and a selected row", picture);
  ASSERT_EQ(clearShareInTheMiddle(picture, window), 0) << "the box does not fill the middle of the canvas";
  const Rect row = selectedTreeRow(picture, window);
  ASSERT_GT(row.height, 0) << "no selected row in the tree";
  ASSERT_EQ(xdotool("mousemove " + xy(row.x + 40, row.y + row.height / 2) + " click 1"), 0);

  const Rect nameField = nameFieldBelow(picture, row, window);
  ASSERT_GT(nameField.height, 8) << "no name field below the tree";
  ASSERT_EQ(xdotool("mousemove " + xy(nameField.x + 4, nameField.y + nameField.height / 2) + " click 1"), 0);
  ASSERT_EQ(xdotool("key Tab End BackSpace BackSpace BackSpace"), 0);
  ASSERT_EQ(xdotool("type --delay 30 '5'"), 0);
  ASSERT_EQ(xdotool("key Return"), 0);

  waitForScreen([&](const Image& p) { return clearShareInTheMiddle(p, window) == 1; },
                "the middle of the canvas to show the background", picture);
  EXPECT_EQ(clearShareInTheMiddle(picture, window), 1) << "the box did not move out of the middle";
  EXPECT_EQ(editor.waitExit(0), -1) << "the editor ended: " << editor.errorOutput();
}
