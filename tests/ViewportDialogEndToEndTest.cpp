#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <osg/ShapeDrawable>

#include "EditorProcess.h"
#include "SampleScenes.h"
#include "TestApp.h"
#include "ViewportDialogProbe.h"
#include "Waiting.h"
#include "window/ViewMaker.h"
#include "window/ViewerWindow.h"

using namespace FX;

namespace {

const Image::Pixel CLEAR_COLOUR{51, 51, 102};

// A long thin bar across the middle of a view: every view fits the whole
// scene, so the bar leaves the corners of the canvas to the clear colour.
osg::ref_ptr<osg::Geode> makeBarScene() {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  osg::ref_ptr<osg::ShapeDrawable> bar = new osg::ShapeDrawable(new osg::Box(osg::Vec3(), 1.0f, 0.2f, 0.2f));
  bar->setColor(osg::Vec4(1, 1, 1, 1));
  geode->addDrawable(bar.get());
  return geode;
}

struct Point {
  int x, y;
};

// Where the toolkit puts the middle of each of the dialog's buttons, relative
// to the dialog's top-left corner: a twin of the dialog over a main window of
// this test's own, both created but never shown, says so.
std::map<std::string, Point> buttonCentres(const std::vector<std::string>& texts) {
  ViewerWindow owner(testApp());
  owner.create();
  owner.createView("Main", false, 0.0, 0.0, 1.0, 1.0);
  ViewMaker viewMaker(owner.getDocument(), new SelectionHighlight, new TransformHandles(owner.getDocument()),
                      new HiddenNodes);
  ViewportDialog twin(&owner, owner.getDocument(), owner.getCanvas(), &viewMaker);
  twin.create();
  twin.layout();
  std::map<std::string, Point> centres;
  for (const std::string& text : texts) {
    FXButton* button = ViewportDialogProbe::button(&twin, text.c_str());
    if (!button) continue;
    Point centre{button->getWidth() / 2, button->getHeight() / 2};
    for (FXWindow* w = button; w != &twin; w = w->getParent()) {
      centre.x += w->getX();
      centre.y += w->getY();
    }
    centres[text] = centre;
  }
  return centres;
}

// The X id of the shown Viewport Manager, or "".
std::string shownDialog() {
  return visibleWindowNamed("Viewport Manager");
}

void click(const EditorProcess::Rect& dialog, const Point& offset) {
  xdotool("mousemove --sync " + std::to_string(dialog.x + offset.x) + " " + std::to_string(dialog.y + offset.y) +
          " click 1");
}

// The canvas is still while nothing moves its cameras, but the pointer is
// kept off it so that nothing but the views can change its pixels. The
// picture once the canvas has stopped changing.
Image stillScreenshot(const EditorProcess::Rect& canvas) {
  movePointer(0, 0);
  Image shot;
  EXPECT_TRUE(waitForStillScreen(canvas, shot));
  return shot;
}

}

// Ctrl-V opens the manager, Add and Accept make a new view. The new view
// has the same clear colour as Main, so it is found as the pixels that
// changed: a loaded bar shows across the middle of Main, far from the
// corner, and the new view shows its own small picture of the bar, centred
// in its 100 x 100 pixels.
TEST(ViewportManagerEndToEnd, AddAndAcceptShowANewViewNearTheCanvasCorner) {
  const std::string scene = writeScene(*makeBarScene(), testHome(), "bar.osg");
  ASSERT_FALSE(scene.empty());
  EditorProcess editor({scene}, testHome());
  const std::string windowId = editor.waitForWindow(WAIT_MS);
  ASSERT_FALSE(windowId.empty()) << editor.errorOutput();
  const EditorProcess::Rect window = editor.windowRect(windowId);

  // The bar drawn across the middle of the canvas.
  Image first;
  EXPECT_TRUE(waitForScreen(
      [&](const Image& shot) {
        const EditorProcess::Rect canvas = colourBox(shot, CLEAR_COLOUR, window);
        return canvas.width > 200 && canvas.height > 200 &&
               !(shot.at(canvas.x + canvas.width / 2, canvas.y + canvas.height / 2) == CLEAR_COLOUR);
      },
      "the bar to show in the middle of the canvas", first));
  const Image before = stillScreenshot(colourBox(first, CLEAR_COLOUR, window));
  ASSERT_FALSE(before.empty());
  const EditorProcess::Rect canvas = colourBox(before, CLEAR_COLOUR, window);
  ASSERT_GT(canvas.width, 200);
  ASSERT_GT(canvas.height, 200);
  const int canvasBottom = canvas.y + canvas.height;
  const EditorProcess::Rect corner{canvas.x, canvasBottom - 130, 130, 130};
  ASSERT_TRUE(before.filled(corner.x, corner.y, corner.width, corner.height, CLEAR_COLOUR))
      << "Main should show only its clear colour near the corner";

  xdotool("windowfocus --sync " + windowId);
  xdotool("key --clearmodifiers ctrl+v");
  ASSERT_TRUE(waitFor([] { return !shownDialog().empty(); }, "the Viewport Manager"))
      << "Ctrl-V did not open the Viewport Manager";
  const EditorProcess::Rect dialog = editor.windowRect(shownDialog());
  EXPECT_EQ(dialog.width, 400);
  EXPECT_EQ(dialog.height, 300);
  std::map<std::string, Point> centres = buttonCentres({"Add", "Accept"});
  ASSERT_EQ(centres.size(), 2u);
  click(dialog, centres["Add"]);
  click(dialog, centres["Accept"]);
  ASSERT_TRUE(waitFor([] { return shownDialog().empty(); }, "the Viewport Manager to close"))
      << "Accept did not close the dialog";

  // The new view drawn and the rest of the canvas repainted where the
  // dialog was, then no frame still to come.
  Image newView;
  EXPECT_TRUE(waitForScreen(
      [&](const Image& shot) {
        const int inCanvas = shot.differing(before, canvas.x, canvas.y, canvas.width, canvas.height);
        return inCanvas > 300 && shot.differing(before, corner.x, corner.y, corner.width, corner.height) == inCanvas;
      },
      "the new view to show near the corner, and nothing else to change", newView));
  const Image after = stillScreenshot(canvas);
  ASSERT_EQ(after.width, before.width);
  // Every changed pixel lies in the new view, 10 to 110 pixels from the
  // canvas's left and bottom edges, and the changes are a picture centred
  // in it.
  const int changed = after.differing(before, canvas.x, canvas.y, canvas.width, canvas.height);
  EXPECT_GT(changed, 300);
  EXPECT_EQ(after.differing(before, corner.x, corner.y, corner.width, corner.height), changed)
      << "pixels changed away from the corner";
  const int left = canvas.x + 10, top = canvasBottom - 110;
  EXPECT_EQ(after.differing(before, left, top, 100, 100), changed) << "pixels changed around the new view";
  int minX = after.width, maxX = -1, minY = after.height, maxY = -1;
  for (int y = corner.y; y < corner.y + corner.height; ++y)
    for (int x = corner.x; x < corner.x + corner.width; ++x)
      if (after.differing(before, x, y, 1, 1) == 1) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  // The bar spans most of its view's width, which pins the view's sides.
  EXPECT_GE(maxX - minX + 1, 80);
  EXPECT_NEAR((minX + maxX) / 2.0, left + 49.5, 3.0);
  EXPECT_NEAR((minY + maxY) / 2.0, top + 49.5, 3.0);

  xdotool("windowfocus --sync " + windowId);
  xdotool("key --clearmodifiers ctrl+q");
  EXPECT_EQ(editor.waitExit(WAIT_MS), 0) << editor.errorOutput();
}
