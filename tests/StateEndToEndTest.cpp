#include <algorithm>
#include <gtest/gtest.h>

#include "EditorProcess.h"
#include "SampleScenes.h"
#include "TestApp.h"
#include "TextOnScreen.h"
#include "TreeOnScreen.h"
#include "Waiting.h"

namespace {

typedef EditorProcess::Rect Rect;

std::string xy(int x, int y) {
  return std::to_string(x) + " " + std::to_string(y);
}

// The right column of the window: the tree, the property panel and the
// state panel.
Rect rightColumn(const Rect& window) {
  return Rect{window.x + window.width / 2, window.y, window.width / 2, window.height};
}

// A square in the middle of the canvas, on the left of the window, where
// the cow is drawn.
Rect middleOfCanvas(const Rect& window) {
  const int size = 60;
  return Rect{window.x + window.width * 3 / 10 - size / 2, window.y + window.height / 2 - size / 2, size, size};
}

// The pixels of the picture whose colour is far from grey: the cow is
// drawn white and grey until its material colours it.
int colouredPixels(const Image& picture, const Rect& region) {
  int coloured = 0;
  for (int y = region.y; y < region.y + region.height; ++y)
    for (int x = region.x; x < region.x + region.width; ++x) {
      const Image::Pixel p = picture.at(x, y);
      if (std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 60) ++coloured;
    }
  return coloured;
}

void clickAt(const Rect& text, const char* clicks = "click 1") {
  ASSERT_EQ(xdotool("mousemove " + xy(text.x + text.width / 2, text.y + text.height / 2) + " " + clicks), 0);
}

}

// A user selects the cow's geometry in the tree: its state shows at once,
// with the texture's file, the material and the lighting mode. The user
// opens the material, double-clicks its diffuse colour, picks a colour in
// the colour dialog and accepts it: the cow changes colour in the view.
// Ctrl-Z gives the cow its pixels back.
TEST(StateEndToEnd, TheCowsStateIsShownAndItsDiffuseColourChangedAndUndone) {
  const std::string cow = sharedScene("cow.osg");
  if (cow.empty()) GTEST_SKIP() << "the shared sample scenes are missing";
  EditorProcess editor({cow}, testHome());
  const std::string id = editor.waitForWindow(WAIT_MS);
  ASSERT_FALSE(id.empty()) << editor.errorOutput();
  // A taller window, and the state panel made taller by its sash, as a
  // user who looks at state makes them.
  ASSERT_EQ(xdotool("windowsize " + id + " 900 900"), 0);
  Rect window;
  ASSERT_TRUE(waitFor([&] { return (window = editor.windowRect(id)).height == 900; }, "the taller window"));
  Image picture;
  Rect title;
  ASSERT_TRUE(waitForScreen(
      [&](const Image& p) {
        title = findText(p, "Render State", rightColumn(window), PANEL_BACKGROUND);
        return selectedTreeRow(p, window).height > 0 && title.width > 0;
      },
      "a selected row in the tree and the state panel", picture));
  ASSERT_EQ(xdotool("mousemove " + xy(title.x + 100, title.y - 9) + " mousedown 1 mousemove " +
                    xy(title.x + 100, title.y - 260) + " mouseup 1"),
            0);
  // The rows: the top group, the geode "cow.osg", its geometry.
  const Rect top = selectedTreeRow(picture, window);
  ASSERT_EQ(xdotool("mousemove " + xy(top.x + 60, top.y + 2 * top.height + top.height / 2) + " click 1"), 0);

  const Rect column = rightColumn(window);
  Rect texture, material, lighting;
  EXPECT_TRUE(waitForScreen(
      [&](const Image& p) {
        texture = findText(p, "reflect.rgb", column);
        material = findText(p, "osg::Material", column);
        lighting = findText(p, "GL_LIGHTING on", column);
        return texture.width > 0 && material.width > 0 && lighting.width > 0;
      },
      "the texture's file, the material and the lighting mode in the state panel", picture));
  ASSERT_GT(material.width, 0) << "no material on screen";

  const Rect middle = middleOfCanvas(window);
  ASSERT_TRUE(waitForStillScreen(middle, picture));
  const Image before = picture;
  ASSERT_LT(colouredPixels(before, middle), 50) << "the cow is not white and grey to start with";

  // Open the material's row with the keys and find its diffuse colour.
  clickAt(material);
  ASSERT_EQ(xdotool("key Right"), 0);
  Rect diffuse;
  ASSERT_TRUE(waitForScreen([&](const Image& p) { return (diffuse = findText(p, "Diffuse", column)).width > 0; },
                            "the material's diffuse colour", picture));
  clickAt(diffuse, "click --repeat 2 --delay 80 1");
  std::string dialog;
  ASSERT_TRUE(waitFor([&] { return !(dialog = visibleWindowNamed("Diffuse Color")).empty(); },
                      "the colour dialog"));
  // The colour wheel: its left edge is cyan, full of colour.
  const Rect box = editor.windowRect(dialog);
  ASSERT_TRUE(waitForStillScreen(box, picture));
  const Rect wheel = colourBox(picture, Image::Pixel{0, 255, 255}, box);
  ASSERT_GT(wheel.width, 0) << "no colour wheel in the dialog";
  ASSERT_EQ(xdotool("mousemove " + xy(wheel.x + 2, wheel.y + wheel.height / 2) + " click 1"), 0);
  ASSERT_TRUE(waitForScreen([&](const Image& p) { return findText(p, "ccept", box, PANEL_BACKGROUND).width > 0; },
                            "the dialog's Accept button", picture));
  clickAt(findText(picture, "ccept", box, PANEL_BACKGROUND));
  ASSERT_TRUE(waitFor([&] { return visibleWindowNamed("Diffuse Color").empty(); }, "the dialog to close"));

  EXPECT_TRUE(waitForScreen([&](const Image& p) { return colouredPixels(p, middle) > 1000; },
                            "the cow to take the colour", picture));
  EXPECT_GT(before.differing(picture, middle.x, middle.y, middle.width, middle.height), 1000);

  ASSERT_EQ(xdotool("key ctrl+z"), 0);
  EXPECT_TRUE(waitForScreen(
      [&](const Image& p) { return before.differing(p, middle.x, middle.y, middle.width, middle.height) == 0; },
      "the cow's pixels to come back", picture));
  EXPECT_EQ(before.differing(picture, middle.x, middle.y, middle.width, middle.height), 0);
  EXPECT_EQ(editor.waitExit(0), -1) << "the editor ended: " << editor.errorOutput();
}
