#include <gtest/gtest.h>
#include <osg/Group>
#include <osg/MatrixTransform>

#include "EditorProcess.h"
#include "Image.h"
#include "SampleScenes.h"
#include "TestApp.h"
#include "Waiting.h"

namespace {

const Image::Pixel CLEAR_COLOUR{51, 51, 102};
// The tree's background behind the selected row.
const Image::Pixel SELECTED_ROW{10, 36, 106};

// The box of the highlight's pixels on the canvas (empty when none).
EditorProcess::Rect highlightBox(const Image& shot, const EditorProcess::Rect& canvas) {
  return colourBox(shot, isHighlight, canvas);
}

// Screen row of the middle of the tree's selected row: the selection
// colour right of the canvas, or -1.
int selectedRowY(const Image& shot, const EditorProcess::Rect& window, const EditorProcess::Rect& canvas) {
  const EditorProcess::Rect tree = {canvas.x + canvas.width, window.y, window.x + window.width - canvas.x - canvas.width,
                                    window.height};
  const EditorProcess::Rect band = colourBox(shot, SELECTED_ROW, tree);
  // A result of -1 fails the tests' checks for a lower row, which ask for a greater y.
  return band.width > 0 ? band.y + band.height / 2 : -1;
}

}

// A big box, with a small one inside it below the transform "needle".
class SelectionEndToEnd : public ::testing::Test {
protected:
  std::string windowId;
  EditorProcess::Rect window;
  EditorProcess::Rect canvas;

  std::string writeTestScene() {
    osg::ref_ptr<osg::Group> top = new osg::Group;
    top->setName("top");
    top->addChild(makeBoxScene(1.0f).get());
    // The transform keeps its identity matrix, so it adds a level to the tree without moving the
    // small box.
    osg::ref_ptr<osg::MatrixTransform> needle = new osg::MatrixTransform;
    needle->setName("needle");
    osg::ref_ptr<osg::Geode> deep = makeBoxScene(0.3f);
    deep->setName("deep");
    needle->addChild(deep.get());
    top->addChild(needle.get());
    return writeScene(*top, testHome(), "e2e-selection.osg");
  }

  Image start(EditorProcess& editor) {
    Image picture;
    windowId = editor.waitForWindow(WAIT_MS);
    // A function that returns a value cannot use ASSERT, so the test checks windowId again before
    // it goes on.
    EXPECT_FALSE(windowId.empty()) << editor.errorOutput();
    if (windowId.empty()) return picture;
    window = editor.windowRect(windowId);
    EXPECT_TRUE(waitForScreen(
        [&](const Image& shot) {
          // Each shot overwrites canvas, so after the wait it holds the box from the last shot
          // looked at. A middle pixel of another colour shows that the model is drawn.
          canvas = colourBox(shot, CLEAR_COLOUR, window);
          return canvas.width > 300 && !(shot.at(canvas.x + canvas.width / 2, canvas.y + canvas.height / 2) ==
                                         CLEAR_COLOUR);
        },
        "the scene to be drawn", picture));
    EXPECT_TRUE(waitForStillScreen(window, picture));
    return picture;
  }
};

TEST_F(SelectionEndToEnd, AClickOnTheModelAndFindSelectRowsAndShowThem) {
  const std::string scene = writeTestScene();
  ASSERT_FALSE(scene.empty());
  EditorProcess editor({scene}, testHome());
  const Image loaded = start(editor);
  ASSERT_FALSE(windowId.empty());
  const int topRow = selectedRowY(loaded, window, canvas);
  ASSERT_GT(topRow, 0) << "no selected row in the tree";
  EXPECT_EQ(highlightBox(loaded, canvas).width, 0) << "the scene root is highlighted";

  // The big box's face is in the middle of the view.
  movePointer(canvas.x + canvas.width / 2, canvas.y + canvas.height / 2);
  xdotool("click 1");
  Image clicked;
  EXPECT_TRUE(waitForScreen([&](const Image& shot) { return highlightBox(shot, canvas).width > 50; },
                            "the box around the clicked model", clicked));
  const int clickedRow = selectedRowY(clicked, window, canvas);
  EXPECT_GT(clickedRow, topRow) << "the click did not select a row below the top one";
  const EditorProcess::Rect bigBox = highlightBox(clicked, canvas);

  // The tree filtered to the way to the needle selects it; Escape lists
  // every row again, the needle's below the clicked one.
  xdotool("key ctrl+f");
  xdotool("type needle");
  xdotool("key Return");
  Image found;
  EXPECT_TRUE(waitForScreen(
      [&](const Image& shot) {
        const EditorProcess::Rect box = highlightBox(shot, canvas);
        return box.width > 0 && box.width < bigBox.width / 2;
      },
      "the row found by name to be selected and its small box highlighted", found));
  xdotool("key Escape");
  EXPECT_TRUE(waitForScreen(
      [&](const Image& shot) {
        const EditorProcess::Rect box = highlightBox(shot, canvas);
        return box.width > 0 && box.width < bigBox.width / 2 && selectedRowY(shot, window, canvas) > clickedRow;
      },
      "the found row selected in the whole tree", found));

  xdotool("key ctrl+q");
  EXPECT_EQ(editor.waitExit(WAIT_MS), 0);
}
