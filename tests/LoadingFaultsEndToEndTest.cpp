#include <gtest/gtest.h>
#include <osg/Group>
#include <sys/stat.h>

#include "EditorProcess.h"
#include "FaultyReaders.h"
#include "FileContents.h"
#include "SampleScenes.h"
#include "TestApp.h"
#include "Waiting.h"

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
  ASSERT_EQ(input("type '" + crash + "'"), 0);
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

// The editor may be started from a desktop entry, with no terminal: a
// scene named on its command line that does not load gets the box that
// Open shows, and the line on stderr for whoever has a terminal.
TEST_F(LoadingFaultsEndToEnd, AFailedCommandLineLoadShowsTheBoxAndALineOnStderr) {
  struct Case {
    std::string file;
    std::string reason;  // what the box and the line say, a prefix of it
  };
  const std::string pipe = scenes + "/pipe.osg";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  const std::string letter = scenes + "/letter.osg";
  putFile(letter, "This is a letter, not a scene.\n");
  const std::vector<Case> cases = {
      {faultyFile("crash"), "The reader stopped unexpectedly ("},
      {faultyFile("cycle"), "A group of the scene contains itself."},
      {letter, "No installed reader understands the file."},
      {pipe, "Not a regular file: a named pipe."},
      {scenes, "Not a regular file: a directory."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EditorProcess editor({c.file}, home);
    const std::string id = editor.waitForWindow(WAIT_MS);
    ASSERT_FALSE(id.empty()) << editor.errorOutput();
    const std::string box = waitForWindowNamed("Load Error");
    ASSERT_FALSE(box.empty()) << editor.errorOutput();
    // The line comes before the box, which waits for the user.
    const std::string line = "scene-graph-editor: " + c.file + ": " + c.reason;
    EXPECT_NE(editor.errorOutput().find(line), std::string::npos) << editor.errorOutput();
    ASSERT_EQ(input("windowfocus --sync " + box), 0);
    ASSERT_EQ(input("key Return"), 0);
    EXPECT_TRUE(waitFor([] { return visibleWindowNamed("Load Error").empty(); }, "the box to close"));
    EXPECT_TRUE(titleBecomes(id, "Scene Graph Editor"));
    EXPECT_EQ(editor.waitExit(0), -1) << "the editor ended";
    quit(editor, id);
  }
}

// The reader's flood of warnings neither reaches stderr whole nor stops the load.
TEST_F(LoadingFaultsEndToEnd, AFloodOfWarningsOnTheCommandLineStillLoads) {
  EditorProcess editor({faultyFile("flood")}, home);
  const std::string id = editor.waitForWindow(WAIT_MS);
  ASSERT_FALSE(id.empty()) << editor.errorOutput();
  EXPECT_TRUE(titleBecomes(id, "Scene Graph Editor - [scene.flood - " + scenes + "]"));
  EXPECT_TRUE(visibleWindowNamed("Load Error").empty());
  quit(editor, id);
  // 200,000 copies of the flood's warning would be megabytes.
  const std::string errors = editor.errorOutput();
  EXPECT_LT(errors.size(), 100u * 1024) << errors.substr(0, 2000);
}
