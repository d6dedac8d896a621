#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "EditorProcess.h"
#include "Image.h"
#include "SampleScenes.h"
#include "TestApp.h"
#include "Waiting.h"

typedef EditorProcess::Rect Rect;

// Beside the rectangle's own namespace, where the test macros look for them.
static bool operator==(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

static std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}

namespace {

const Image::Pixel CLEAR_COLOUR{51, 51, 102};

// The canvas on the screen: its corners show the start-up view's background.
Rect canvasOn(const Image& shot, const Rect& window) {
  return colourBox(shot, CLEAR_COLOUR, window);
}

std::string point(int x, int y) {
  return std::to_string(x) + " " + std::to_string(y);
}

}

// The scene is a box that the start-up view shows face on, so a rectangle
// dragged inside that face is surrounded by the face's colour. A new view
// shows the box small in its middle, and its background runs all around its
// edges: the box of background-coloured pixels inside the face is exactly
// the new view.
TEST(ViewportsEndToEnd, AViewDraggedOutWithRealInputFillsTheRectangleAndFollowsTheWindow) {
  const std::string scene = writeScene(*makeBoxScene(), testHome(), "box.osg");
  ASSERT_FALSE(scene.empty());
  EditorProcess editor({scene}, testHome());
  const std::string window = editor.waitForWindow(WAIT_MS);
  ASSERT_FALSE(window.empty()) << editor.errorOutput();
  const Rect frame = editor.windowRect(window);

  Rect canvas, face;
  Image::Pixel faceColour{0, 0, 0};
  Image shot;
  waitForScreen([&](const Image& shot) {
    canvas = canvasOn(shot, frame);
    if (canvas.width < 100 || canvas.height < 100) return false;
    faceColour = shot.at(canvas.x + canvas.width / 2, canvas.y + canvas.height / 2);
    face = colourBox(shot, faceColour, canvas);
    return !(faceColour == CLEAR_COLOUR) && face.width > 100 && face.height > 100;
  }, "the box's face to show", shot);
  ASSERT_GT(face.width, 100) << "the box does not show; canvas " << canvas << " window " << frame;

  // Press V with the pointer over the window, then drag from near the top
  // left of the face to the middle of it.
  const int x0 = face.x + face.width / 5, y0 = face.y + face.height / 6;
  const int x1 = face.x + 3 * face.width / 5, y1 = face.y + face.height / 2;
  ASSERT_EQ(xdotool("mousemove " + point(canvas.x + 10, canvas.y + 10)), 0);
  ASSERT_EQ(xdotool("windowfocus --sync " + window), 0);
  const CursorLook arrow = pointerCursor();
  ASSERT_EQ(xdotool("key v"), 0);
  // V changes the canvas's cursor when the editor has taken it.
  EXPECT_TRUE(waitFor([&] { return !(pointerCursor() == arrow); }, "the canvas's cursor to change after V"));
  xdotool("mousemove " + point(x0, y0) + " mousedown 1");
  xdotool("mousemove " + point((x0 + x1) / 2, (y0 + y1) / 2) + " mousemove " + point(x1, y1) + " mouseup 1");

  const Rect dragged{x0, y0, x1 - x0, y1 - y0};
  Rect newView;
  waitForScreen([&](const Image& shot) {
    newView = colourBox(shot, CLEAR_COLOUR, face);
    return newView == dragged;
  }, "the new view to fill the dragged rectangle", shot);
  EXPECT_EQ(newView, dragged);

  // A larger window: the view keeps its fractions of the canvas. The
  // viewport's rectangle is truncated to whole pixels, so one pixel either
  // way is the same fraction.
  const double xRatio = double(x0 - canvas.x) / canvas.width, widthRatio = double(x1 - x0) / canvas.width;
  const double topRatio = double(y0 - canvas.y) / canvas.height, heightRatio = double(y1 - y0) / canvas.height;
  ASSERT_EQ(xdotool("windowsize --sync " + window + " " + point(frame.width + 200, frame.height + 150)), 0);
  Rect grown, grownFace;
  waitForScreen([&](const Image& shot) {
    grown = canvasOn(shot, editor.windowRect(window));
    grownFace = colourBox(shot, faceColour, grown);
    return grown.width >= canvas.width + 150 && grown.height >= canvas.height + 100 &&
           grownFace.height > face.height;
  }, "the canvas and the face to grow with the window", shot);
  ASSERT_GE(grown.width, canvas.width + 150) << "the canvas did not grow: " << grown;
  newView = colourBox(shot, CLEAR_COLOUR, grownFace);
  const Rect expected{grown.x + int(xRatio * grown.width), grown.y + int(topRatio * grown.height),
                      int(widthRatio * grown.width), int(heightRatio * grown.height)};
  EXPECT_NEAR(newView.x, expected.x, 1) << newView << " expected " << expected;
  EXPECT_NEAR(newView.y, expected.y, 1) << newView << " expected " << expected;
  EXPECT_NEAR(newView.x + newView.width, expected.x + expected.width, 1) << newView << " expected " << expected;
  EXPECT_NEAR(newView.y + newView.height, expected.y + expected.height, 1) << newView << " expected " << expected;

  std::printf("dragged %d,%d to %d,%d on a canvas %dx%d: view %dx%d+%d+%d; after growing to %dx%d: %dx%d+%d+%d\n", x0,
              y0, x1, y1, canvas.width, canvas.height, dragged.width, dragged.height, dragged.x, dragged.y, grown.width,
              grown.height, newView.width, newView.height, newView.x, newView.y);
}
