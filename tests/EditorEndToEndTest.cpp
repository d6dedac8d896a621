#include <gtest/gtest.h>
#include <thread>

#include "EditorProcess.h"
#include "Image.h"
#include "SampleScenes.h"
#include "TestApp.h"

namespace {

const Image::Pixel CLEAR_COLOUR{51, 51, 102};

void pause(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Press Ctrl-Q with the keyboard focus in the window: a click on the canvas
// gives it the focus (there is no window manager on the test display).
void quitWithKeyboard(const EditorProcess::Rect& canvas) {
  xdotool("mousemove " + std::to_string(canvas.x + 5) + " " + std::to_string(canvas.y + 5) + " click 1");
  pause(200);
  xdotool("key ctrl+q");
}

class EditorEndToEnd : public ::testing::Test {
protected:
  std::string windowId;
  EditorProcess::Rect window;

  EditorProcess::Rect findCanvas(const Image& picture) { return colourBox(picture, CLEAR_COLOUR, window); }

  void start(EditorProcess& editor) {
    windowId = editor.waitForWindow();
    ASSERT_FALSE(windowId.empty()) << editor.errorOutput();
    window = editor.windowRect(windowId);
    pause(1000);  // first frames
  }
};

}

TEST_F(EditorEndToEnd, ShowsTheSceneCentredAndALeftDragTurnsIt) {
  const std::string scene = writeScene(*makeBoxScene(), testHome(), "e2e-box.osg");
  ASSERT_FALSE(scene.empty());
  EditorProcess editor({scene}, testHome());
  start(editor);

  EXPECT_EQ(window.width, 850);
  EXPECT_EQ(window.height, 600);
  const Image before = screenshot();
  ASSERT_FALSE(before.empty());
  EXPECT_NEAR(window.x, (before.width - 850) / 2, 1);
  EXPECT_NEAR(window.y, (before.height - 600) / 2, 1);

  const EditorProcess::Rect canvas = findCanvas(before);
  ASSERT_GT(canvas.width, 300);
  ASSERT_GT(canvas.height, 300);
  const int cx = canvas.x + canvas.width / 2, cy = canvas.y + canvas.height / 2;
  EXPECT_FALSE(before.at(cx, cy) == CLEAR_COLOUR) << "the scene is not in the middle of the view";
  EXPECT_TRUE(before.at(canvas.x + 2, canvas.y + 2) == CLEAR_COLOUR);

  std::string drag = "mousemove " + std::to_string(cx) + " " + std::to_string(cy) + " mousedown 1";
  for (int step = 1; step <= 12; ++step)
    drag += " mousemove " + std::to_string(cx + 10 * step) + " " + std::to_string(cy + 3 * step) + " sleep 0.02";
  xdotool(drag + " sleep 0.2 mouseup 1");
  pause(500);
  const Image after = screenshot();
  EXPECT_GT(after.differing(before, canvas.x, canvas.y, canvas.width, canvas.height), 500)
      << "a left drag did not turn the scene";

  quitWithKeyboard(canvas);
  EXPECT_EQ(editor.waitExit(), 0);
  EXPECT_EQ(editor.errorOutput().find("Warning"), std::string::npos) << editor.errorOutput();
}

TEST_F(EditorEndToEnd, AnUnreadableSceneLeavesTheEmptySceneAndExitsCleanly) {
  EditorProcess editor({testHome() + "/no-such-scene.osg"}, testHome());
  start(editor);
  const Image picture = screenshot();
  const EditorProcess::Rect canvas = findCanvas(picture);
  ASSERT_GT(canvas.width, 300);
  EXPECT_TRUE(picture.filled(canvas.x, canvas.y, canvas.width, canvas.height, CLEAR_COLOUR));
  quitWithKeyboard(canvas);
  EXPECT_EQ(editor.waitExit(), 0);
}

TEST_F(EditorEndToEnd, ToolkitOptionsAreTakenAndOnlyTheFirstSceneIsLoaded) {
  const std::string first = writeScene(*makeBoxScene(), testHome(), "first.osg");
  const std::string second = writeScene(*makeBoxScene(), testHome(), "second.osg");
  ASSERT_FALSE(first.empty() || second.empty());
  EditorProcess editor({"-sync", first, second}, testHome());
  start(editor);
  EXPECT_EQ(commandOutput("xdotool getwindowname " + windowId),
            "Scene Graph Editor - [first.osg - " + testHome() + "]\n");
  quitWithKeyboard(findCanvas(screenshot()));
  EXPECT_EQ(editor.waitExit(), 0);
}

TEST(EditorWithoutDisplay, SaysSoAndExitsWithAnError) {
  const std::string output = commandOutput("DISPLAY=:987 HOME='" + testHome() + "' '" + editorPath() +
                                           "' 2>&1; echo \"exit=$?\"");
  EXPECT_NE(output.find("unable to open display"), std::string::npos) << output;
  EXPECT_EQ(output.find("exit=0"), std::string::npos) << output;
  EXPECT_EQ(output.find("exit=1"), output.size() - 7) << output;
}
