#include <functional>
#include <gtest/gtest.h>

#include "EditorProcess.h"
#include "SampleScenes.h"
#include "TestApp.h"
#include "TreeOnScreen.h"
#include "Waiting.h"

namespace {

typedef EditorProcess::Rect Rect;

bool uniform(const Image& picture, const Rect& r, Image::Pixel colour) {
  return picture.filled(r.x, r.y, r.width, r.height, colour, 0);
}

}

// A user clicks the second row of the tree, types a new name into the Name
// field of the panel below it, presses Return and sees the row change.
TEST(RenameEndToEnd, TypingANameIntoTheVisibleFieldRenamesTheClickedRow) {
  const std::string scene = sharedScene("glider.osg");
  if (scene.empty()) GTEST_SKIP();
  EditorProcess editor({scene}, testHome());
  const std::string id = editor.waitForWindow(WAIT_MS);
  ASSERT_FALSE(id.empty()) << editor.errorOutput();
  ASSERT_TRUE(waitForTitleNaming(id, scene.substr(scene.rfind('/') + 1)));
  const Rect window = editor.windowRect(id);

  // The top item of the loaded scene is selected when the window is up.
  Image picture;
  waitForScreen([&](const Image& p) { return selectedTreeRow(p, window).height > 0; }, "a selected row in the tree",
                picture);
  const Rect topRow = selectedTreeRow(picture, window);
  ASSERT_GT(topRow.height, 0) << "no selected row in the tree; window " << window.x << "," << window.y << " " << window.width << "x" << window.height;

  // Click the second row, a geometry of the glider.
  const int rowHeight = topRow.height;
  const int secondRowY = topRow.y + rowHeight + rowHeight / 2;
  ASSERT_EQ(xdotool("mousemove " + std::to_string(topRow.x + 40) + " " + std::to_string(secondRowY) + " click 1"), 0);
  waitForScreen([&](const Image& p) { return selectedTreeRow(p, window).y > topRow.y; },
                "the selection to move below the top row", picture);
  const Rect row = selectedTreeRow(picture, window);
  ASSERT_EQ(row.y, topRow.y + rowHeight) << "the click did not select the second row";
  const Image before = picture;
  // The right part of the row holds the Type column's text.
  const Rect typeText{row.x + row.width * 3 / 5, row.y + 2, row.width * 2 / 5 - 2, row.height - 4};
  ASSERT_FALSE(uniform(before, typeText, SELECTION_COLOUR)) << "no type text in the row";

  // The Name field is the next white widget below the tree.
  const Rect field = nameFieldBelow(picture, row, window);
  ASSERT_GT(field.height, 8) << "no name field below the tree";
  const std::string fieldCentre = std::to_string(field.x) + " " + std::to_string(field.y + field.height / 2);
  ASSERT_EQ(xdotool("mousemove " + fieldCentre + " click 1 key ctrl+a"), 0);  // selects the whole text
  ASSERT_EQ(xdotool("type 'left wing'"), 0);
  ASSERT_EQ(xdotool("key Return"), 0);

  // The row shows the new name and still its type.
  const Rect nameText{row.x, row.y, row.width * 3 / 5, row.height};
  waitForScreen([&](const Image& p) { return p.differing(before, nameText.x, nameText.y, nameText.width, nameText.height) > 20; },
                "the name column to change", picture);
  EXPECT_GT(picture.differing(before, nameText.x, nameText.y, nameText.width, nameText.height), 20)
      << "the name column did not change";
  EXPECT_FALSE(uniform(picture, typeText, SELECTION_COLOUR)) << "the type column lost its text";
  EXPECT_EQ(picture.differing(before, typeText.x, typeText.y, typeText.width, typeText.height), 0)
      << "the type column changed";
  EXPECT_EQ(editor.waitExit(0), -1) << "the editor ended: " << editor.errorOutput();
}
