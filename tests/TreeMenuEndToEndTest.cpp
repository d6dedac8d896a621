#include <gtest/gtest.h>
#include <osg/Group>
#include <sys/stat.h>

#include "EditorProcess.h"
#include "SampleScenes.h"
#include "TestApp.h"
#include "TreeOnScreen.h"
#include "Waiting.h"

namespace {

typedef EditorProcess::Rect Rect;

const Image::Pixel MENU_COLOUR{212, 208, 200};

::testing::AssertionResult waitForTitle(const std::string& windowId, const std::string& title) {
  std::string seen;
  ::testing::AssertionResult result =
      waitFor([&] { return (seen = windowName(windowId)) == title; }, "the title " + title);
  if (!result) result << " (the title is " << seen << ")";
  return result;
}

// The menu opens with its corner at the pointer, over the tree's white
// and the selection's blue: its grey there tells that it is open.
bool menuOpenAt(const Image& picture, int x, int y) {
  return picture.filled(x + 4, y + 4, 8, 4, MENU_COLOUR);
}

class TreeMenu : public ::testing::Test {
protected:
  std::string home = testHome() + "/home";
  std::string scenes = testHome() + "/scenes";
  std::string scene;
  std::string clean;

  void SetUp() override {
    ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(scenes.c_str(), 0755), 0);
    osg::ref_ptr<osg::Group> top = new osg::Group;
    top->addChild(makeBoxScene().get());
    scene = writeScene(*top, scenes, "boxes.osg");
    ASSERT_FALSE(scene.empty());
    clean = "Scene Graph Editor - [boxes.osg - " + scenes + "]";
  }

  Rect top;  // the top row, selected after the load

  ::testing::AssertionResult findTopRow(const Rect& window) {
    Image picture;
    ::testing::AssertionResult found = waitForScreen(
        [&](const Image& p) { return selectedTreeRow(p, window).height > 0; }, "a selected row in the tree", picture);
    top = selectedTreeRow(picture, window);
    return found;
  }

  // Opens the menu of the row below the top one, and waits until it shows.
  ::testing::AssertionResult openMenu(int& x, int& y) {
    Image picture;
    x = top.x + top.width / 4;
    y = top.y + top.height + top.height / 2;
    if (input("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 3") != 0)
      return ::testing::AssertionFailure() << "xdotool failed";
    return waitForScreen([&](const Image& p) { return menuOpenAt(p, x, y); }, "the tree's menu", picture);
  }
};

}

// The keyboard works in the tree's menu as in the menu bar's: Escape
// closes it, the arrows and Return take an entry, and a shortcut of the
// window closes it and does what it does without the menu.
TEST_F(TreeMenu, TakesTheKeyboardWhileItIsOpen) {
  EditorProcess editor({scene}, home);
  const std::string id = editor.waitForWindow(WAIT_MS);
  ASSERT_FALSE(id.empty()) << editor.errorOutput();
  ASSERT_TRUE(waitForTitle(id, clean));
  const Rect window = editor.windowRect(id);
  ASSERT_TRUE(findTopRow(window));
  int x = 0, y = 0;

  ASSERT_TRUE(openMenu(x, y));
  ASSERT_EQ(input("key Escape"), 0);
  Image picture;
  EXPECT_TRUE(waitForScreen([&](const Image& p) { return !menuOpenAt(p, x, y); }, "the menu closed", picture));
  ASSERT_EQ(input("key ctrl+d"), 0);
  EXPECT_TRUE(waitForTitle(id, clean + "*")) << "a shortcut after Escape";
  ASSERT_EQ(input("key ctrl+z"), 0);
  ASSERT_TRUE(waitForTitle(id, clean));

  ASSERT_TRUE(openMenu(x, y));
  ASSERT_EQ(input("key Down Down Return"), 0);  // Delete, then Duplicate
  EXPECT_TRUE(waitForTitle(id, clean + "*")) << "an entry taken with the arrows";
  EXPECT_TRUE(waitForScreen([&](const Image& p) { return !menuOpenAt(p, x, y); }, "the menu closed", picture));
  ASSERT_EQ(input("key ctrl+z"), 0);
  ASSERT_TRUE(waitForTitle(id, clean));

  ASSERT_TRUE(openMenu(x, y));
  ASSERT_EQ(input("key ctrl+g"), 0);
  EXPECT_TRUE(waitForTitle(id, clean + "*")) << "a shortcut with the menu open";
  EXPECT_TRUE(waitForScreen([&](const Image& p) { return !menuOpenAt(p, x, y); }, "the menu closed", picture));

  ASSERT_EQ(input("key ctrl+z"), 0);
  ASSERT_TRUE(waitForTitle(id, clean));
  ASSERT_EQ(input("key ctrl+q"), 0);
  EXPECT_EQ(editor.waitExit(WAIT_MS), 0) << editor.errorOutput();
}
