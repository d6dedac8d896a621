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

// The middle of the canvas, on the left of the window, where the cow's
// body is drawn.
Rect middleOfCanvas(const Rect& window) {
  const int width = 200, height = 100;
  return Rect{window.x + window.width * 3 / 10 - width / 2, window.y + window.height / 2 - height / 2, width, height};
}

void clickAt(const Rect& text, const char* clicks = "click 1") {
  ASSERT_EQ(xdotool("mousemove " + xy(text.x + text.width / 2, text.y + text.height / 2) + " " + clicks), 0);
}

}

// A user selects the cow's geometry in the tree: its state shows at once,
// the lighting mode first, and the wheel over the list brings the
// texture's file and the material. The user opens the material, goes to
// its diffuse colour, presses Edit..., picks a colour in the colour
// dialog and accepts it: the cow changes colour in the view.
// Ctrl-Z gives the cow its pixels back.
TEST(StateEndToEnd, TheCowsStateIsShownAndItsDiffuseColourChangedAndUndone) {
  const std::string cow = sharedScene("cow.osg");
  if (cow.empty()) GTEST_SKIP() << "the shared sample scenes are missing";
  EditorProcess editor({cow}, testHome());
  const std::string id = editor.waitForWindow(WAIT_MS);
  ASSERT_FALSE(id.empty()) << editor.errorOutput();
  ASSERT_TRUE(waitForTitleNaming(id, cow.substr(cow.rfind('/') + 1)));
  const Rect window = editor.windowRect(id);
  Image picture;
  ASSERT_TRUE(waitForScreen([&](const Image& p) { return selectedTreeRow(p, window).height > 0; },
                            "a selected row in the tree", picture));
  // The rows: the top group, the geode "cow.osg", its geometry.
  const Rect top = selectedTreeRow(picture, window);
  ASSERT_EQ(xdotool("mousemove " + xy(top.x + 60, top.y + 2 * top.height + top.height / 2) + " click 1"), 0);

  // The lighting mode heads the list; the wheel brings the texture and the
  // material into its rows.
  const Rect column = rightColumn(window);
  Rect lighting, material;
  ASSERT_TRUE(waitForScreen([&](const Image& p) { return (lighting = findText(p, "GL_LIGHTING", column)).width > 0; },
                            "the lighting mode in the state panel", picture));
  // The panel may be too short for both at once.
  bool textureSeen = false;
  for (int turn = 0; turn < 6 && (!textureSeen || material.width == 0); ++turn) {
    ASSERT_EQ(xdotool("mousemove " + xy(lighting.x, lighting.y) + " click 5"), 0);
    waitForScreen(
        [&](const Image& p) {
          textureSeen = textureSeen || findText(p, "reflect.rgb", column).width > 0;
          material = findText(p, "osg::Material", column);
          return textureSeen && material.width > 0;
        },
        "the texture's file and the material in the state panel", picture, 1000);
  }
  ASSERT_TRUE(textureSeen) << "no texture file on screen";
  ASSERT_GT(material.width, 0) << "no material on screen";

  const Rect middle = middleOfCanvas(window);
  ASSERT_TRUE(waitForStillScreen(middle, picture));
  const Image before = picture;

  // Open the material's row with the keys, go down to its diffuse colour
  // and press Edit..., which is enabled (drawn in black) for a colour.
  clickAt(material);
  ASSERT_EQ(xdotool("key Right Down Down"), 0);
  Rect edit;
  ASSERT_TRUE(waitForScreen(
      [&](const Image& p) { return (edit = findText(p, "Edit...", column, PANEL_BACKGROUND)).width > 0; },
      "Edit... enabled for the diffuse colour", picture));
  clickAt(edit);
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

  EXPECT_TRUE(waitForScreen(
      [&](const Image& p) { return before.differing(p, middle.x, middle.y, middle.width, middle.height) > 1000; },
      "the cow to take the colour", picture));
  EXPECT_GT(before.differing(picture, middle.x, middle.y, middle.width, middle.height), 1000);

  ASSERT_EQ(xdotool("key ctrl+z"), 0);
  EXPECT_TRUE(waitForScreen(
      [&](const Image& p) { return before.differing(p, middle.x, middle.y, middle.width, middle.height) == 0; },
      "the cow's pixels to come back", picture));
  EXPECT_EQ(before.differing(picture, middle.x, middle.y, middle.width, middle.height), 0);
  EXPECT_EQ(editor.waitExit(0), -1) << "the editor ended: " << editor.errorOutput();
}
