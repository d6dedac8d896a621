#include <gtest/gtest.h>
#include <osg/Group>
#include <sys/stat.h>

#include "EditorProcess.h"
#include "FaultyReaders.h"
#include "FileContents.h"
#include "SampleScenes.h"
#include "TestApp.h"
#include "Waiting.h"

namespace {

// xdotool with a time limit: some of its waits have none of their own.
int input(const std::string& args) {
  return std::system(("timeout 10 xdotool " + args + " >/dev/null 2>&1").c_str());
}

std::string waitForWindowNamed(const std::string& name) {
  std::string id;
  EXPECT_TRUE(waitFor([&] { return !(id = visibleWindowNamed(name)).empty(); }, "a window named " + name));
  return id;
}

}

class LoadingFaultsEndToEnd : public ::testing::Test {
protected:
  std::string home;
  std::string scenes;

  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    home = testHome() + "/home-" + name;
    scenes = testHome() + "/scenes-" + name;
    ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(scenes.c_str(), 0755), 0);
    useFaultyReaders();  // the editor and its readers inherit the library path
  }

  std::string faultyFile(const std::string& extension) {
    const std::string file = scenes + "/scene." + extension;
    putFile(file, "anything");
    return file;
  }

  // The editor's title becomes the text; false (with what it was) after the time.
  ::testing::AssertionResult titleBecomes(const std::string& id, const std::string& title) {
    std::string seen;
    ::testing::AssertionResult became = waitFor([&] { return (seen = windowName(id)) == title; }, "the title " + title);
    if (!became) became << "; the title is \"" << seen << "\"";
    return became;
  }

  // Keys reach the window only once a load has ended, so Ctrl+Q is
  // pressed until the editor goes.
  void quit(EditorProcess& editor, const std::string& id) {
    int code = -1;
    EXPECT_TRUE(waitFor(
        [&] {
          input("windowfocus --sync " + id);
          input("key ctrl+q");
          return (code = editor.waitExit(500)) != -1;
        },
        "the editor to quit"));
    EXPECT_EQ(code, 0) << editor.errorOutput();
  }
};

TEST_F(LoadingFaultsEndToEnd, OpeningAFileThatCrashesTheReaderShowsTheBoxAndKeepsTheScene) {
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  scene->addChild(makeBoxScene().get());
  const std::string good = writeScene(*scene, scenes, "good.osg");
  const std::string crash = faultyFile("crash");
  EditorProcess editor({good}, home);
  const std::string id = editor.waitForWindow(WAIT_MS);
  ASSERT_FALSE(id.empty()) << editor.errorOutput();
  const std::string title = "Scene Graph Editor - [good.osg - " + scenes + "]";
  ASSERT_TRUE(titleBecomes(id, title));

  ASSERT_EQ(input("windowfocus --sync " + id), 0);
  ASSERT_EQ(input("key ctrl+o"), 0);
  const std::string dialog = waitForWindowNamed("Load Scene Data");
  ASSERT_FALSE(dialog.empty());
  ASSERT_EQ(input("windowfocus --sync " + dialog), 0);
  ASSERT_EQ(input("key alt+f"), 0);
  ASSERT_EQ(input("type --delay 10 '" + crash + "'"), 0);
  ASSERT_EQ(input("key Return"), 0);
  const std::string box = waitForWindowNamed("Load Error");
  ASSERT_FALSE(box.empty()) << editor.errorOutput();
  ASSERT_EQ(input("windowfocus --sync " + box), 0);
  ASSERT_EQ(input("key Return"), 0);
  EXPECT_TRUE(waitFor([] { return visibleWindowNamed("Load Error").empty(); }, "the box to close"));
  EXPECT_EQ(editor.waitExit(0), -1) << "the editor ended";
  EXPECT_TRUE(titleBecomes(id, title));
  quit(editor, id);
}

TEST_F(LoadingFaultsEndToEnd, TheCommandLineLoadIsIsolatedToo) {
  struct Case {
    std::string file;
    std::string title;
    std::string message;  // the line on stderr, if any
  };
  const std::string pipe = scenes + "/pipe.osg";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  const std::vector<Case> cases = {
      {faultyFile("crash"), "Scene Graph Editor", ""},
      {faultyFile("cycle"), "Scene Graph Editor", ""},
      {pipe, "Scene Graph Editor", "scene-graph-editor: " + pipe + ": Not a regular file: a named pipe.\n"},
      {scenes, "Scene Graph Editor", "scene-graph-editor: " + scenes + ": Not a regular file: a directory.\n"},
      {faultyFile("flood"), "Scene Graph Editor - [scene.flood - " + scenes + "]", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EditorProcess editor({c.file}, home);
    const std::string id = editor.waitForWindow(WAIT_MS);
    ASSERT_FALSE(id.empty()) << editor.errorOutput();
    // The title is set by the event loop, which runs once the load has ended.
    EXPECT_TRUE(waitFor([&] { return !windowName(id).empty(); }, "a title"));
    ASSERT_TRUE(waitFor([&] { return visibleWindowNamed("Loading").empty(); }, "the load to end"));
    EXPECT_TRUE(titleBecomes(id, c.title));
    EXPECT_EQ(editor.waitExit(0), -1) << "the editor ended";
    quit(editor, id);
    const std::string errors = editor.errorOutput();
    if (!c.message.empty()) {
      EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    }
    // 200,000 copies of the flood's warning would be megabytes.
    EXPECT_LT(errors.size(), 100u * 1024) << errors.substr(0, 2000);
  }
}
