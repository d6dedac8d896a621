#include <gtest/gtest.h>
#include <osg/Geode>
#include <osg/Geometry>

#include "EditorProcess.h"
#include "SampleScenes.h"
#include "TestApp.h"
#include "TextOnScreen.h"
#include "Waiting.h"

namespace {

typedef EditorProcess::Rect Rect;

std::string xy(int x, int y) {
  return std::to_string(x) + " " + std::to_string(y);
}

// A square facing the views' first camera, lit by their headlight, with
// no normals: the current normal points up, across the light, and the
// square is drawn dark.
osg::ref_ptr<osg::Node> squareWithoutNormals() {
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  geometry->setName("dark quad");
  osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array;
  vertices->push_back(osg::Vec3(-1, 0, -1));
  vertices->push_back(osg::Vec3(1, 0, -1));
  vertices->push_back(osg::Vec3(1, 0, 1));
  vertices->push_back(osg::Vec3(-1, 0, 1));
  geometry->setVertexArray(vertices.get());
  geometry->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->setName("quad");
  geode->addDrawable(geometry.get());
  return geode;
}

// Part of the square in the upper left of the canvas, which the problems
// window over the main window's lower right corner leaves in sight.
Rect partOfSquare(const Rect& window) {
  return Rect{window.x + window.width * 3 / 10 - 20, window.y + window.height * 2 / 5 - 20, 40, 40};
}

int brightness(const Image& picture, const Rect& part) {
  long sum = 0;
  for (int y = part.y; y < part.y + part.height; ++y)
    for (int x = part.x; x < part.x + part.width; ++x) {
      const Image::Pixel pixel = picture.at(x, y);
      sum += (pixel.r + pixel.g + pixel.b) / 3;
    }
  return static_cast<int>(sum / (part.width * part.height));
}

const int DARK = 40;
const int LIT = 120;

Rect statusLine(const Rect& window) {
  return Rect{window.x, window.y + window.height - 30, window.width, 30};
}

}

// A user opens a square drawn dark; the status line says there is a
// problem. View > Problems lists it; a click on it selects the geometry,
// Fix lights the square, and Ctrl-Z darkens it again and lists it anew.
TEST(ProblemsEndToEnd, ASquareWithoutNormalsIsListedFixedAndTheFixUndone) {
  char folder[] = "/tmp/problems-e2e-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string scene = writeScene(*squareWithoutNormals(), folder, "square.osgt");
  ASSERT_FALSE(scene.empty());
  EditorProcess editor({scene}, testHome());
  const std::string id = editor.waitForWindow(WAIT_MS);
  ASSERT_FALSE(id.empty()) << editor.errorOutput();
  ASSERT_TRUE(waitForTitleNaming(id, "square.osgt"));
  const Rect window = editor.windowRect(id);
  const Rect part = partOfSquare(window);
  Image picture;
  ASSERT_TRUE(waitForScreen(
      [&](const Image& p) {
        return findText(p, "1 problem: View > Problems", statusLine(window), PANEL_BACKGROUND).width > 0;
      },
      "the status line to tell of the problem", picture));
  ASSERT_TRUE(waitForStillScreen(part, picture));
  EXPECT_LT(brightness(picture, part), DARK) << "the square is not drawn dark";

  ASSERT_EQ(xdotool("windowfocus --sync " + id), 0);
  ASSERT_EQ(xdotool("key alt+v alt+o"), 0);
  std::string dialog;
  ASSERT_TRUE(waitFor([&] { return !(dialog = visibleWindowNamed("Problems")).empty(); }, "the Problems window"));
  const Rect box = editor.windowRect(dialog);
  Rect row;
  ASSERT_TRUE(waitForScreen(
      [&](const Image& p) { return (row = findText(p, "Lit without normals: drawn dark", box)).width > 0; },
      "the problem in the list", picture));
  ASSERT_EQ(xdotool("mousemove " + xy(row.x + row.width / 2, row.y + row.height / 2) + " click 1"), 0);
  EXPECT_TRUE(waitForScreen(
      [&](const Image& p) {
        return findText(p, "Geometry Node Properties", Rect{window.x, window.y, window.width, window.height / 2},
                        PANEL_BACKGROUND).width > 0;
      },
      "the geometry selected", picture));

  ASSERT_EQ(xdotool("windowfocus --sync " + dialog), 0);
  ASSERT_EQ(xdotool("key alt+f"), 0);
  EXPECT_TRUE(
      waitForScreen([&](const Image& p) { return brightness(p, part) > LIT; }, "the square to be lit", picture));
  EXPECT_TRUE(waitForScreen(
      [&](const Image& p) { return findText(p, "No problems found", box, PANEL_BACKGROUND).width > 0; },
      "the list to empty", picture));

  ASSERT_EQ(xdotool("key ctrl+z"), 0);
  EXPECT_TRUE(waitForScreen([&](const Image& p) { return brightness(p, part) < DARK; }, "the square to be dark again",
                            picture));
  EXPECT_TRUE(waitForScreen(
      [&](const Image& p) { return findText(p, "Lit without normals: drawn dark", box).width > 0; },
      "the problem listed again", picture));
  EXPECT_EQ(editor.waitExit(0), -1) << "the editor ended: " << editor.errorOutput();
  ASSERT_EQ(std::system(("rm -rf '" + std::string(folder) + "'").c_str()), 0);
}
