#include <gtest/gtest.h>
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
  std::string seen;
  ::testing::AssertionResult result =
      waitFor([&] { return (seen = windowName(windowId)) == title; }, "the title " + title);
  if (!result) result << " (the title is " << seen << ")";
  return result;
}

}

// A user renames the loaded scene's top node, clicks into the 3D view and
// takes the rename back with Ctrl-Z and forth with Ctrl-Y, saves and
// quits; the next run opens the file again from the File menu's list.
TEST(UndoEndToEnd, ARenameUndoneFromTheCanvasRedoneSavedAndReopenedFromTheRecentList) {
  const std::string home = testHome() + "/home";
  const std::string scenes = testHome() + "/scenes";
  ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(scenes.c_str(), 0755), 0);
  const std::string scene = writeScene(*makeBoxScene(), scenes, "box.osg");
  ASSERT_FALSE(scene.empty());
  const std::string clean = "Scene Graph Editor - [box.osg - " + scenes + "]";
  {
    EditorProcess editor({scene}, home);
    const std::string id = editor.waitForWindow(WAIT_MS);
    ASSERT_FALSE(id.empty()) << editor.errorOutput();
    ASSERT_TRUE(waitForTitle(id, clean));
    const Rect window = editor.windowRect(id);

    // The Name field of the selected top item is the white widget below the tree.
    Image picture;
    ASSERT_TRUE(waitForScreen([&](const Image& p) { return selectedTreeRow(p, window).height > 0; },
                              "a selected row in the tree", picture));
    const Rect field = nameFieldBelow(picture, selectedTreeRow(picture, window), window);
    ASSERT_GT(field.height, 8) << "no name field below the tree";
    ASSERT_EQ(input("mousemove " + std::to_string(field.x) + " " + std::to_string(field.y + field.height / 2) +
                    " click 1 key ctrl+a"), 0);  // selects the whole text
    ASSERT_EQ(input("type crate"), 0);
    ASSERT_EQ(input("key Return"), 0);
    ASSERT_TRUE(waitForTitle(id, clean + "*"));

    // The canvas takes the focus with a click; the keys still reach the Edit menu.
    ASSERT_EQ(input("mousemove " + std::to_string(window.x + window.width / 4) + " " +
                    std::to_string(window.y + window.height / 2) + " click 1"), 0);
    ASSERT_EQ(input("key ctrl+z"), 0);
    EXPECT_TRUE(waitForTitle(id, clean));
    ASSERT_EQ(input("key ctrl+y"), 0);
    EXPECT_TRUE(waitForTitle(id, clean + "*"));
    ASSERT_EQ(input("key ctrl+s"), 0);
    EXPECT_TRUE(waitForTitle(id, clean));
    EXPECT_NE(contents(scene).find("crate"), std::string::npos) << "the saved file lacks the new name";
    ASSERT_EQ(input("key ctrl+q"), 0);
    EXPECT_EQ(editor.waitExit(WAIT_MS), 0) << editor.errorOutput();
  }
  {
    EditorProcess editor({}, home);
    const std::string id = editor.waitForWindow(WAIT_MS);
    ASSERT_FALSE(id.empty()) << editor.errorOutput();
    ASSERT_TRUE(waitForTitle(id, "Scene Graph Editor"));
    ASSERT_EQ(input("windowfocus --sync " + id), 0);
    // In an open menu of this toolkit a mnemonic is taken with Alt too.
    ASSERT_EQ(input("key alt+f"), 0);
    ASSERT_EQ(input("key alt+1"), 0);
    EXPECT_TRUE(waitForTitle(id, clean));
    ASSERT_EQ(input("key ctrl+q"), 0);
    EXPECT_EQ(editor.waitExit(WAIT_MS), 0) << editor.errorOutput();
  }
}
