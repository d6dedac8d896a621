#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

#include "EditorProcess.h"
#include "Image.h"
#include "SampleScenes.h"
#include "TestApp.h"
#include "Waiting.h"

namespace {

const Image::Pixel CLEAR_COLOUR{51, 51, 102};

// Press Ctrl-Q with the keyboard focus in the window: a click on the canvas
// gives it the focus (there is no window manager on the test display).
void quitWithKeyboard(const std::string& windowId, const EditorProcess::Rect& canvas) {
  xdotool("mousemove " + std::to_string(canvas.x + 5) + " " + std::to_string(canvas.y + 5) + " click 1");
  EXPECT_TRUE(waitFor([&] { return focusedWindow() == windowId; }, "the click to give the window the keyboard focus"));
  xdotool("key ctrl+q");
}

class EditorEndToEnd : public ::testing::Test {
protected:
  std::string windowId;
  EditorProcess::Rect window;

  EditorProcess::Rect findCanvas(const Image& picture) { return colourBox(picture, CLEAR_COLOUR, window); }

  // Wait for the window, then for its canvas to be drawn; the picture that
  // shows it.
  Image start(EditorProcess& editor) {
    Image picture;
    windowId = editor.waitForWindow(WAIT_MS);
    EXPECT_FALSE(windowId.empty()) << editor.errorOutput();
    if (windowId.empty()) return picture;
    window = editor.windowRect(windowId);
    EXPECT_TRUE(waitForScreen(
        [&](const Image& shot) {
          const EditorProcess::Rect canvas = findCanvas(shot);
          return canvas.width > 300 && canvas.height > 300;
        },
        "the canvas to be drawn", picture));
    return picture;
  }
};

}

TEST_F(EditorEndToEnd, ShowsTheSceneCentredAndALeftDragTurnsIt) {
  const std::string scene = writeScene(*makeBoxScene(), testHome(), "e2e-box.osg");
  ASSERT_FALSE(scene.empty());
  EditorProcess editor({scene}, testHome());
  start(editor);
  ASSERT_FALSE(windowId.empty());

  EXPECT_EQ(window.width, 850);
  EXPECT_EQ(window.height, 600);
  // The box drawn in the middle of the canvas, and no frame still to come.
  Image before;
  EXPECT_TRUE(waitForScreen(
      [&](const Image& shot) {
        const EditorProcess::Rect canvas = findCanvas(shot);
        const Image::Pixel centre = shot.at(canvas.x + canvas.width / 2, canvas.y + canvas.height / 2);
        return canvas.width > 300 && !(centre == CLEAR_COLOUR);
      },
      "the scene to show in the middle of the canvas", before));
  EXPECT_TRUE(waitForStillScreen(findCanvas(before), before));
  ASSERT_FALSE(before.empty());
  EXPECT_NEAR(window.x, (before.width - 850) / 2, 1);
  EXPECT_NEAR(window.y, (before.height - 600) / 2, 1);

  const EditorProcess::Rect canvas = findCanvas(before);
  ASSERT_GT(canvas.width, 300);
  ASSERT_GT(canvas.height, 300);
  const int cx = canvas.x + canvas.width / 2, cy = canvas.y + canvas.height / 2;
  EXPECT_FALSE(before.at(cx, cy) == CLEAR_COLOUR) << "the scene is not in the middle of the view";
  EXPECT_TRUE(before.at(canvas.x + 2, canvas.y + 2) == CLEAR_COLOUR);

  // The release comes where the last motion was, so the scene does not go
  // on spinning by itself: the pixels stop changing once it is answered.
  std::string drag = "mousemove " + std::to_string(cx) + " " + std::to_string(cy) + " mousedown 1";
  for (int step = 1; step <= 12; ++step)
    drag += " mousemove " + std::to_string(cx + 10 * step) + " " + std::to_string(cy + 3 * step);
  xdotool(drag + " mouseup 1");
  Image after;  // the assertion below says whether the wait saw the change
  waitForScreen(
      [&](const Image& shot) { return shot.differing(before, canvas.x, canvas.y, canvas.width, canvas.height) > 500; },
      "the canvas to change after the drag", after);
  EXPECT_GT(after.differing(before, canvas.x, canvas.y, canvas.width, canvas.height), 500)
      << "a left drag did not turn the scene";

  quitWithKeyboard(windowId, canvas);
  EXPECT_EQ(editor.waitExit(WAIT_MS), 0);
  EXPECT_EQ(editor.errorOutput().find("Warning"), std::string::npos) << editor.errorOutput();
}

TEST_F(EditorEndToEnd, AnUnreadableSceneIsReportedAndLeavesTheEmptyScene) {
  const std::string missing = testHome() + "/no-such-scene.osg";
  EditorProcess editor({missing}, testHome());
  std::string box;
  ASSERT_TRUE(waitFor([&] { return !(box = visibleWindowNamed("Load Error")).empty(); }, "the Load Error box"))
      << editor.errorOutput();
  EXPECT_NE(editor.errorOutput().find("scene-graph-editor: " + missing + ": No such file or directory\n"),
            std::string::npos)
      << editor.errorOutput();
  xdotool("windowfocus --sync " + box + " key Return");
  ASSERT_TRUE(waitFor([] { return visibleWindowNamed("Load Error").empty(); }, "the box to close"));
  Image picture = start(editor);
  ASSERT_FALSE(windowId.empty());
  // The first frame need not be the last: judge the canvas once it is still.
  EXPECT_TRUE(waitForStillScreen(findCanvas(picture), picture));
  const EditorProcess::Rect canvas = findCanvas(picture);
  ASSERT_GT(canvas.width, 300);
  EXPECT_TRUE(picture.filled(canvas.x, canvas.y, canvas.width, canvas.height, CLEAR_COLOUR));
  quitWithKeyboard(windowId, canvas);
  EXPECT_EQ(editor.waitExit(WAIT_MS), 0);
}

TEST_F(EditorEndToEnd, ToolkitOptionsAreTakenAndOnlyTheFirstSceneIsLoaded) {
  const std::string first = writeScene(*makeBoxScene(), testHome(), "first.osg");
  const std::string second = writeScene(*makeBoxScene(), testHome(), "second.osg");
  ASSERT_FALSE(first.empty() || second.empty());
  EditorProcess editor({"-sync", first, second}, testHome());
  const Image picture = start(editor);
  ASSERT_FALSE(windowId.empty());
  const std::string title = "Scene Graph Editor - [first.osg - " + testHome() + "]";
  std::string seen;
  EXPECT_TRUE(waitFor([&] { return (seen = windowName(windowId)) == title; }, "the title to name first.osg"));
  EXPECT_EQ(seen, title);
  quitWithKeyboard(windowId, findCanvas(picture));
  EXPECT_EQ(editor.waitExit(WAIT_MS), 0);
}

TEST(EditorWithoutDisplay, SaysSoAndExitsWithAnError) {
  const std::string output = commandOutput("DISPLAY=:987 HOME='" + testHome() + "' '" + editorPath() +
                                           "' 2>&1; echo \"exit=$?\"");
  EXPECT_NE(output.find("unable to open display"), std::string::npos) << output;
  EXPECT_EQ(output.find("exit=0"), std::string::npos) << output;
  EXPECT_EQ(output.find("exit=1"), output.size() - 7) << output;
}

// Asking how to use the program works anywhere, also over a remote shell
// without a display; a mistyped option says so in one line and opens nothing.
TEST(EditorWithoutDisplay, AnswersHelpVersionAndMistakesBeforeAnyWindow) {
  struct Case {
    const char* arguments;
    const char* expected;  // the start of what it prints
    int exitCode;
  };
  const Case cases[] = {
      {"--help", "Usage: scene-graph-editor [OPTION]... [--] [SCENE]\n", 0},
      {"-h", "Usage: scene-graph-editor [OPTION]... [--] [SCENE]\n", 0},
      {"--version", "scene-graph-editor ", 0},
      {"--bogus scene.osg", "scene-graph-editor: unknown option '--bogus'", 2},
      {"-display", "scene-graph-editor: option '-display' needs a value", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const std::string output = commandOutput("env -u DISPLAY HOME='" + testHome() + "' '" + editorPath() + "' " +
                                             c.arguments + " 2>&1; echo \"exit=$?\"");
    EXPECT_EQ(output.rfind(c.expected, 0), 0u) << output;
    const std::string exit = "exit=" + std::to_string(c.exitCode) + "\n";
    EXPECT_EQ(output.substr(output.size() - exit.size()), exit) << output;
    if (c.exitCode == 2) {
      EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 2) << output;
    }
  }
  const std::string help = commandOutput("env -u DISPLAY '" + editorPath() + "' --help");
  EXPECT_NE(help.find("-display"), std::string::npos) << help;
  EXPECT_NE(help.find("--version"), std::string::npos) << help;
}

// A scene whose name starts with a dash is reached after "--".
TEST_F(EditorEndToEnd, ASceneNamedLikeAnOptionOpensAfterTheDoubleDash) {
  ASSERT_FALSE(writeScene(*makeBoxScene(), testHome(), "-dash.osg").empty());
  char* previous = getcwd(NULL, 0);
  ASSERT_EQ(chdir(testHome().c_str()), 0);
  EditorProcess editor({"--", "-dash.osg"}, testHome());
  ASSERT_EQ(chdir(previous), 0);
  free(previous);
  const Image picture = start(editor);
  ASSERT_FALSE(windowId.empty());
  std::string seen;
  EXPECT_TRUE(waitFor([&] { return (seen = windowName(windowId)) == "Scene Graph Editor - [-dash.osg]"; },
                      "the title to name -dash.osg"));
  EXPECT_EQ(seen, "Scene Graph Editor - [-dash.osg]");
  quitWithKeyboard(windowId, findCanvas(picture));
  EXPECT_EQ(editor.waitExit(WAIT_MS), 0);
}
