#include <gtest/gtest.h>
#include <osg/Group>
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

// Pixels of the left half of the window (the canvas, without its frame)
// that differ from the clear colour: the model and the highlight around it.
int drawnInTheCanvas(const Image& picture, const Rect& window) {
  int drawn = 0;
  for (int y = window.y + 80; y < window.y + window.height - 60 && y < picture.height; ++y)
    for (int x = window.x + 10; x < window.x + window.width / 2 && x < picture.width; ++x)
      if (!picture.filled(x, y, 1, 1, CLEAR_COLOUR, 8)) ++drawn;
  return drawn;
}

// Dark pixels (the text of rows) in the three row heights below a row of
// the tree.
int textBelow(const Image& picture, const Rect& row) {
  int dark = 0;
  for (int y = row.y + row.height + 1; y < row.y + 4 * row.height && y < picture.height; ++y)
    for (int x = row.x; x < row.x + row.width && x < picture.width; ++x) {
      const Image::Pixel p = picture.at(x, y);
      if (p.r + p.g + p.b < 200) ++dark;
    }
  return dark;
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
  ASSERT_TRUE(waitForTitleNaming(id, scene.substr(scene.rfind('/') + 1)));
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
  ASSERT_EQ(xdotool("type '5'"), 0);
  ASSERT_EQ(xdotool("key Return"), 0);

  waitForScreen([&](const Image& p) { return clearShareInTheMiddle(p, window) == 1; },
                "the middle of the canvas to show the background", picture);
  EXPECT_EQ(clearShareInTheMiddle(picture, window), 1) << "the box did not move out of the middle";
  EXPECT_EQ(editor.waitExit(0), -1) << "the editor ended: " << editor.errorOutput();
}

// With the keys alone: the transform's row is reached with Down, its X
// field with Tab, and a typed position moves the box sideways in the view.
// Delete on the row (the tree has the focus) takes the row and the rows
// below it away, and the box with them; Ctrl-Z brings both back.
TEST(TransformEndToEnd, DeleteOnARowTakesItsRowsAndPixelsAndCtrlZBringsThemBack) {
  const std::string folder = testHome() + "/scenes-delete";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  scene->setName("scene");
  osg::ref_ptr<osg::PositionAttitudeTransform> mover = new osg::PositionAttitudeTransform;
  mover->setName("Mover");
  mover->addChild(makeBoxScene(1.0f).get());
  scene->addChild(mover.get());
  const std::string path = writeScene(*scene, folder, "scene.osg");
  ASSERT_FALSE(path.empty());

  EditorProcess editor({path}, testHome());
  const std::string id = editor.waitForWindow(WAIT_MS);
  ASSERT_FALSE(id.empty()) << editor.errorOutput();
  ASSERT_TRUE(waitForTitleNaming(id, path.substr(path.rfind('/') + 1)));
  const Rect window = editor.windowRect(id);
  Image picture;
  ASSERT_TRUE(waitForScreen([&](const Image& p) { return selectedTreeRow(p, window).height > 0 && clearShareInTheMiddle(p, window) == 0; },
                            "the box in the middle of the canvas and a selected row", picture));
  const Rect topRow = selectedTreeRow(picture, window);
  ASSERT_EQ(xdotool("mousemove " + xy(topRow.x + 20, topRow.y + topRow.height / 2) + " click 1"), 0);
  ASSERT_EQ(xdotool("key Down"), 0);
  ASSERT_TRUE(waitForScreen([&](const Image& p) { return selectedTreeRow(p, window).y > topRow.y; },
                            "the row below the top row selected", picture));
  const Rect moverRow = selectedTreeRow(picture, window);
  ASSERT_GT(textBelow(picture, moverRow), 0) << "no rows below the transform's";

  const Rect nameField = nameFieldBelow(picture, moverRow, window);
  ASSERT_GT(nameField.height, 8) << "no name field below the tree";
  ASSERT_EQ(xdotool("mousemove " + xy(nameField.x + 4, nameField.y + nameField.height / 2) + " click 1"), 0);
  ASSERT_EQ(xdotool("key Tab End BackSpace BackSpace BackSpace"), 0);
  ASSERT_EQ(xdotool("type '1.2'"), 0);
  ASSERT_EQ(xdotool("key Return"), 0);
  ASSERT_TRUE(waitForScreen([&](const Image& p) { return clearShareInTheMiddle(p, window) == 1; },
                            "the box to move out of the middle of the canvas", picture));
  const int drawnAfterTheMove = drawnInTheCanvas(picture, window);
  ASSERT_GT(drawnAfterTheMove, 200) << "the moved box is out of the view";

  ASSERT_EQ(xdotool("mousemove " + xy(moverRow.x + 20, moverRow.y + moverRow.height / 2) + " click 1"), 0);
  ASSERT_EQ(xdotool("key Delete"), 0);
  EXPECT_TRUE(waitForScreen([&](const Image& p) { return drawnInTheCanvas(p, window) == 0; },
                            "the box to leave the canvas", picture));
  const Rect afterDelete = selectedTreeRow(picture, window);
  EXPECT_EQ(afterDelete.y, topRow.y) << "the parent's row is not selected";
  EXPECT_EQ(textBelow(picture, topRow), 0) << "rows are left below the top row";

  ASSERT_EQ(xdotool("key ctrl+z"), 0);
  EXPECT_TRUE(waitForScreen([&](const Image& p) { return drawnInTheCanvas(p, window) >= drawnAfterTheMove / 2 && textBelow(p, topRow) > 0; },
                            "the box and its rows to come back", picture));
  EXPECT_EQ(selectedTreeRow(picture, window).y, moverRow.y) << "the row that came back is not selected";
  EXPECT_EQ(clearShareInTheMiddle(picture, window), 1) << "the box came back elsewhere than it was moved to";
  EXPECT_EQ(editor.waitExit(0), -1) << "the editor ended: " << editor.errorOutput();
}
