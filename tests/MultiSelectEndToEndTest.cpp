/*
 * Starts the editor as a process of its own, drives it with mouse and key input, and judges it
 * from outside by its title, its pixels and the file it saves. The star at the title's end tells
 * that the scene is modified. The test waits for it to come after an edit and to go after a save,
 * so that the file is read once the save is done.
 */
#include <gtest/gtest.h>
#include <osg/Group>
#include <sys/stat.h>

#include "EditorProcess.h"
#include "FileContents.h"
#include "SampleScenes.h"
#include "TestApp.h"
#include "TreeOnScreen.h"
#include "Waiting.h"

namespace {

typedef EditorProcess::Rect Rect;

::testing::AssertionResult waitForTitle(const std::string& windowId, const std::string& title) {
  // Keeps the title of the latest poll, so that a failed wait can tell what the window showed
  // instead.
  std::string seen;
  ::testing::AssertionResult result =
      waitFor([&] { return (seen = windowName(windowId)) == title; }, "the title " + title);
  if (!result) result << " (the title is " << seen << ")";
  return result;
}

// A point a quarter across and halfway down the row that lies `below` rows under the given one.
// With x 10, y 100, width 200 and height 20, below 3 gives "60 170".
std::string at(const Rect& row, int below) {
  return std::to_string(row.x + row.width / 4) + " " + std::to_string(row.y + below * row.height + row.height / 2);
}

bool holds(const std::string& file, const char* name) {
  return contents(file).find(name) != std::string::npos;
}

}

// A user clicks the first of three rows below the top one, Ctrl-clicks
// the third, presses Delete and saves: the file lacks both and keeps the
// row between. One Ctrl-Z brings both back, as the next save shows.
TEST(MultiSelectEndToEnd, TwoRowsChosenWithCtrlAreDeletedAndBroughtBackAsOneStep) {
  const std::string home = testHome() + "/home";
  const std::string scenes = testHome() + "/scenes";
  ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(scenes.c_str(), 0755), 0);
  osg::ref_ptr<osg::Group> top = new osg::Group;
  for (const char* name : {"alpha", "bravo", "charlie"}) {
    osg::ref_ptr<osg::Group> child = new osg::Group;
    child->setName(name);
    top->addChild(child.get());
  }
  const std::string scene = writeScene(*top, scenes, "three.osg");
  ASSERT_FALSE(scene.empty());
  const std::string clean = "Scene Graph Editor - [three.osg - " + scenes + "]";

  EditorProcess editor({scene}, home);
  const std::string id = editor.waitForWindow(WAIT_MS);
  ASSERT_FALSE(id.empty()) << editor.errorOutput();
  ASSERT_TRUE(waitForTitle(id, clean));
  const Rect window = editor.windowRect(id);
  Image picture;
  ASSERT_TRUE(waitForScreen([&](const Image& p) { return selectedTreeRow(p, window).height > 0; },
                            "a selected row in the tree", picture));
  const Rect topRow = selectedTreeRow(picture, window);

  // The empty groups are the three rows below the top one.
  ASSERT_EQ(input("mousemove " + at(topRow, 1) + " click 1"), 0);
  // The top row was selected before, so a selection lying lower proves that the click arrived.
  ASSERT_TRUE(waitForScreen([&](const Image& p) { return selectedTreeRow(p, window).y > topRow.y; },
                            "the clicked row selected", picture));
  ASSERT_EQ(input("mousemove " + at(topRow, 3) + " keydown ctrl click 1 keyup ctrl"), 0);
  ASSERT_EQ(input("key Delete"), 0);
  ASSERT_TRUE(waitForTitle(id, clean + "*"));
  ASSERT_EQ(input("key ctrl+s"), 0);
  ASSERT_TRUE(waitForTitle(id, clean));
  EXPECT_FALSE(holds(scene, "alpha"));
  EXPECT_TRUE(holds(scene, "bravo"));
  EXPECT_FALSE(holds(scene, "charlie"));

  // The test sends a single undo, so a deletion recorded as two steps would bring back one name
  // and fail below.
  ASSERT_EQ(input("key ctrl+z"), 0);
  ASSERT_TRUE(waitForTitle(id, clean + "*"));
  ASSERT_EQ(input("key ctrl+s"), 0);
  ASSERT_TRUE(waitForTitle(id, clean));
  EXPECT_TRUE(holds(scene, "alpha")) << "one undo did not bring back both rows";
  EXPECT_TRUE(holds(scene, "charlie")) << "one undo did not bring back both rows";
  ASSERT_EQ(input("key ctrl+q"), 0);
  EXPECT_EQ(editor.waitExit(WAIT_MS), 0) << editor.errorOutput();
}
