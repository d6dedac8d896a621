#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <osg/Group>
#include <osgDB/ReadFile>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "EditorProcess.h"
#include "FileContents.h"
#include "FileSizeLimit.h"
#include "SampleScenes.h"
#include "TestApp.h"
#include "TreeOnScreen.h"
#include "Waiting.h"

#include <X11/Xlib.h>

namespace {

const Image::Pixel CLEAR_COLOUR{51, 51, 102};

std::string settingsText(const std::string& home) {
  return contents(home + "/.foxrc/Halvorne/Halvorne");
}

std::string workingDirectory() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? buffer : "";
}

// Whether the window's name becomes the text within the time; the name
// then is in seen.
bool waitForName(const std::string& windowId, const std::string& name, std::string& seen) {
  return waitFor([&] { return (seen = windowName(windowId)) == name; }, "the title " + name);
}

// What a window manager sends when the user presses a window's close
// button: a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW.
bool pressCloseButton(const std::string& windowId) {
  Display* display = XOpenDisplay(NULL);
  if (!display) return false;
  const Window window = std::stoul(windowId);
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
  XCloseDisplay(display);
  return sent;
}

// The share of a square in the middle of the canvas (the left part of the
// window) that shows the clear colour; -1 when the square is not on the
// picture.
double clearShare(const Image& picture, const EditorProcess::Rect& window) {
  const int size = 40;
  const int left = window.x + window.width * 3 / 10 - size / 2;
  const int top = window.y + window.height / 2 - size / 2;
  if (window.width < size || left < 0 || top < 0 || left + size > picture.width || top + size > picture.height)
    return -1;
  int clear = 0;
  for (int y = top; y < top + size; ++y)
    for (int x = left; x < left + size; ++x)
      if (picture.filled(x, y, 1, 1, CLEAR_COLOUR)) ++clear;
  return double(clear) / (size * size);
}

}

class DocumentsEndToEnd : public ::testing::Test {
protected:
  std::string home;    // the editor's HOME, kept across its runs
  std::string scenes;  // where the scene files are

  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    home = testHome() + "/home-" + name;
    scenes = testHome() + "/scenes-" + name;
    ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(scenes.c_str(), 0755), 0);
  }

  // File > Open by its key, then each entry typed into the dialog's File
  // Name field (reached by its hot key, Alt-F) with Return: a directory
  // takes the dialog there, a file is opened.
  void openByKeys(const std::string& mainWindow, const std::vector<std::string>& entries) {
    ASSERT_EQ(input("windowfocus --sync " + mainWindow), 0);
    ASSERT_EQ(input("key ctrl+o"), 0);
    const std::string dialog = waitForWindowNamed("Load Scene Data");
    ASSERT_FALSE(dialog.empty()) << "no Open dialog";
    ASSERT_EQ(input("windowfocus --sync " + dialog), 0);
    for (const std::string& typed : entries) {
      ASSERT_EQ(input("key alt+f"), 0);
      ASSERT_EQ(input("type '" + typed + "'"), 0);
      ASSERT_EQ(input("key Return"), 0);
    }
  }
};

TEST_F(DocumentsEndToEnd, OpeningByKeysShowsTheSceneAndTheNextRunStartsInItsDirectory) {
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  scene->addChild(makeBoxScene(1.0f).get());
  ASSERT_FALSE(writeScene(*scene, scenes, "box.osg").empty());
  const std::string title = "Scene Graph Editor - [box.osg - " + scenes + "]";
  std::string seen;
  {
    EditorProcess editor({}, home);
    const std::string id = editor.waitForWindow(WAIT_MS);
    ASSERT_FALSE(id.empty()) << editor.errorOutput();
    const EditorProcess::Rect rect = editor.windowRect(id);
    Image empty;
    waitForScreen([&](const Image& shot) { return clearShare(shot, rect) > 0.99; }, "the empty scene", empty);
    EXPECT_GT(clearShare(empty, rect), 0.99) << "the empty scene is not empty, or the window is not on the screen";

    openByKeys(id, {scenes, "box.osg"});
    EXPECT_TRUE(waitForName(id, title, seen)) << seen;
    Image shown;
    double share = -1;
    waitForScreen(
        [&](const Image& shot) {
          share = clearShare(shot, rect);
          return share >= 0 && share < 0.01;
        },
        "the box in the middle of the canvas", shown);
    EXPECT_TRUE(share >= 0 && share < 0.01) << "the box is not in the middle of the canvas: " << share;

    ASSERT_EQ(input("windowfocus --sync " + id), 0);
    ASSERT_EQ(input("key ctrl+q"), 0);
    EXPECT_EQ(editor.waitExit(WAIT_MS), 0);
  }
  EXPECT_NE(settingsText(home).find("loadscenepath=" + scenes + "\n"), std::string::npos) << settingsText(home);

  // A bare name is looked up in the dialog's start directory.
  EditorProcess again({}, home);
  const std::string id = again.waitForWindow(WAIT_MS);
  ASSERT_FALSE(id.empty()) << again.errorOutput();
  openByKeys(id, {"box.osg"});
  EXPECT_TRUE(waitForName(id, title, seen)) << seen;
  ASSERT_EQ(input("windowfocus --sync " + id), 0);
  ASSERT_EQ(input("key ctrl+q"), 0);
  EXPECT_EQ(again.waitExit(WAIT_MS), 0);
}

TEST_F(DocumentsEndToEnd, ARememberedDirectoryThatIsGoneStillLetsTheDialogOpen) {
  ASSERT_EQ(std::system(("mkdir -p '" + home + "/.foxrc/Halvorne'").c_str()), 0);
  const std::string vanished = scenes + "/vanished";
  std::ofstream(home + "/.foxrc/Halvorne/Halvorne") << "[SETTINGS]\nloadscenepath=" << vanished << "\n";
  EditorProcess editor({}, home);
  const std::string id = editor.waitForWindow(WAIT_MS);
  ASSERT_FALSE(id.empty()) << editor.errorOutput();
  openByKeys(id, {});
  const std::string dialog = waitForWindowNamed("Load Scene Data");
  ASSERT_FALSE(dialog.empty());
  ASSERT_EQ(input("key Escape"), 0);
  EXPECT_TRUE(waitFor([] { return visibleWindowNamed("Load Scene Data").empty(); }, "the Open dialog to close"));
  ASSERT_EQ(input("windowfocus --sync " + id), 0);
  ASSERT_EQ(input("key ctrl+q"), 0);
  EXPECT_EQ(editor.waitExit(WAIT_MS), 0) << editor.errorOutput();
  EXPECT_NE(settingsText(home).find("loadscenepath=" + vanished + "\n"), std::string::npos) << settingsText(home);
}

// Without a window manager under the test display, the test sends the
// window the close request that a window manager would send.
TEST_F(DocumentsEndToEnd, TheCloseButtonQuitsAndStoresTheDirectory) {
  EditorProcess editor({}, home);
  const std::string id = editor.waitForWindow(WAIT_MS);
  ASSERT_FALSE(id.empty()) << editor.errorOutput();
  ASSERT_TRUE(pressCloseButton(id));
  EXPECT_EQ(editor.waitExit(WAIT_MS), 0) << editor.errorOutput();
  EXPECT_NE(settingsText(home).find("loadscenepath=" + workingDirectory() + "\n"), std::string::npos)
      << settingsText(home);
}

namespace {

// Rename the selected tree row's object through the Name field below the
// tree, with the mouse and the keyboard as a user does.
void renameSelectedRow(EditorProcess& editor, const std::string& windowId, const std::string& name) {
  const EditorProcess::Rect window = editor.windowRect(windowId);
  Image picture;
  ASSERT_TRUE(waitForScreen([&](const Image& p) { return selectedTreeRow(p, window).height > 0; },
                            "a selected row in the tree", picture));
  const EditorProcess::Rect row = selectedTreeRow(picture, window);
  const EditorProcess::Rect field = nameFieldBelow(picture, row, window);
  ASSERT_GT(field.height, 8) << "no name field below the tree";
  const std::string centre = std::to_string(field.x) + " " + std::to_string(field.y + field.height / 2);
  ASSERT_EQ(input("mousemove " + centre + " click 1 key ctrl+a"), 0);  // selects the whole text
  ASSERT_EQ(input("type '" + name + "'"), 0);
  ASSERT_EQ(input("key Return"), 0);
}

// Recovery copies and their texts in the editor's data directory.
std::vector<std::string> recoveryFiles(const std::string& home) {
  std::vector<std::string> names;
  std::istringstream listing(commandOutput("ls '" + home + "/.local/share/scene-graph-editor' 2>/dev/null"));
  for (std::string name; std::getline(listing, name);) names.push_back(name);
  return names;
}

}

// The disk refuses the write that the question's Yes leads to (the editor
// inherits a file-size limit): the error is shown and the editor stays,
// with the change still marked, instead of quitting.
TEST_F(DocumentsEndToEnd, AFailedSaveInTheQuitQuestionKeepsTheEditorAndTheChange) {
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  scene->addChild(makeBoxScene(1.0f).get());
  const std::string file = writeScene(*scene, scenes, "box.osg");
  const std::string earlier = contents(file);
  std::unique_ptr<FileSizeLimit> limit(new FileSizeLimit(64));
  EditorProcess editor({file}, home);
  limit.reset();
  const std::string id = editor.waitForWindow(WAIT_MS);
  ASSERT_FALSE(id.empty()) << editor.errorOutput();
  const std::string title = "Scene Graph Editor - [box.osg - " + scenes + "]";
  std::string seen;
  ASSERT_TRUE(waitForName(id, title, seen)) << seen;
  renameSelectedRow(editor, id, "kept");
  ASSERT_TRUE(waitForName(id, title + "*", seen)) << seen;

  ASSERT_EQ(input("windowfocus --sync " + id), 0);
  ASSERT_EQ(input("key ctrl+q"), 0);
  const std::vector<std::pair<std::string, std::string>> answers = {
      {"Save Changes", "alt+y"}, {"Save Scene Data", "Return"}, {"File Already Exists", "alt+y"}, {"Save Error", "Return"}};
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.first);
    const std::string box = waitForWindowNamed(answer.first);
    ASSERT_FALSE(box.empty());
    ASSERT_EQ(input("windowfocus --sync " + box), 0);
    ASSERT_EQ(input("key " + answer.second), 0);
    EXPECT_TRUE(waitFor([&] { return windowName(box) != answer.first || visibleWindowNamed(answer.first).empty(); },
                        "the box to close"));
  }
  EXPECT_TRUE(waitForName(id, title + "*", seen)) << seen;
  EXPECT_EQ(editor.waitExit(0), -1) << "the editor ended: " << editor.errorOutput();
  EXPECT_TRUE(contents(file) == earlier);

  // It still answers: quitting without saving ends it.
  ASSERT_EQ(input("windowfocus --sync " + id), 0);
  ASSERT_EQ(input("key ctrl+q"), 0);
  const std::string question = waitForWindowNamed("Save Changes");
  ASSERT_FALSE(question.empty());
  ASSERT_EQ(input("windowfocus --sync " + question), 0);
  ASSERT_EQ(input("key alt+n"), 0);
  EXPECT_EQ(editor.waitExit(WAIT_MS), 0) << editor.errorOutput();
}

// A change, a crash a few seconds later, a new start with the same file:
// the editor offers the change, restores it over the file named on the
// command line, and saves it where it came from.
TEST_F(DocumentsEndToEnd, AChangeSurvivesACrashThroughTheRecoverSceneQuestion) {
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  scene->setName("as saved");
  scene->addChild(makeBoxScene(1.0f).get());
  const std::string file = writeScene(*scene, scenes, "box.osg");
  const std::string title = "Scene Graph Editor - [box.osg - " + scenes + "]";
  std::string seen;
  {
    EditorProcess editor({file}, home);
    const std::string id = editor.waitForWindow(WAIT_MS);
    ASSERT_FALSE(id.empty()) << editor.errorOutput();
    ASSERT_TRUE(waitForName(id, title, seen)) << seen;
    renameSelectedRow(editor, id, "changed before the crash");
    ASSERT_TRUE(waitForName(id, title + "*", seen)) << seen;
    EXPECT_TRUE(waitFor([&] { return recoveryFiles(home).size() == 2; }, "the recovery copy", 5000));
    editor.signal(SIGKILL);
    EXPECT_EQ(editor.waitExit(WAIT_MS), 128 + SIGKILL);
  }

  EditorProcess again({file}, home);
  const std::string question = waitForWindowNamed("Recover Scene");
  ASSERT_FALSE(question.empty()) << again.errorOutput();
  ASSERT_EQ(input("windowfocus --sync " + question), 0);
  ASSERT_EQ(input("key alt+y"), 0);
  const std::string id = again.waitForWindow(WAIT_MS);
  ASSERT_FALSE(id.empty()) << again.errorOutput();
  EXPECT_TRUE(waitForName(id, title + "*", seen)) << seen;

  ASSERT_EQ(input("windowfocus --sync " + id), 0);
  ASSERT_EQ(input("key ctrl+s"), 0);
  EXPECT_TRUE(waitForName(id, title, seen)) << seen;
  osg::ref_ptr<osg::Node> saved = osgDB::readNodeFile(file);
  ASSERT_TRUE(saved.valid());
  EXPECT_EQ(saved->getName(), "changed before the crash");
  EXPECT_TRUE(recoveryFiles(home).empty());
  ASSERT_EQ(input("key ctrl+q"), 0);
  EXPECT_EQ(again.waitExit(WAIT_MS), 0) << again.errorOutput();
}
