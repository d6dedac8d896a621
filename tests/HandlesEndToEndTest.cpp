#include <gtest/gtest.h>
#include <osg/Group>
#include <osg/PositionAttitudeTransform>
#include <osgDB/ReadFile>
#include <sys/stat.h>

#include "EditorProcess.h"
#include "FileContents.h"
#include "SampleScenes.h"
#include "TestApp.h"
#include "TreeOnScreen.h"
#include "Waiting.h"

namespace {

typedef EditorProcess::Rect Rect;

// The handles' X axis, drawn flat in its colour.
const Image::Pixel HANDLE_RED{255, 0, 0};

// The lit white box: grey pixels, neither the background nor a handle.
int boxPixels(const Image& picture, const Rect& canvas) {
  int grey = 0;
  for (int y = canvas.y; y < canvas.y + canvas.height && y < picture.height; ++y)
    for (int x = canvas.x; x < canvas.x + canvas.width && x < picture.width; ++x) {
      const Image::Pixel p = picture.at(x, y);
      if (p.r > 90 && std::abs(p.r - p.g) < 8 && std::abs(p.g - p.b) < 8) ++grey;
    }
  return grey;
}

// The red axis's line: the row of the canvas with the most red pixels, and
// their extent along it (the square that moves in the plane of Y and Z is
// red as well, but stands across the axis).
Rect redAxis(const Image& picture, const Rect& canvas) {
  Rect axis{0, 0, 0, 0};
  int most = 0;
  for (int y = canvas.y; y < canvas.y + canvas.height && y < picture.height; ++y) {
    int first = -1, last = -1, count = 0;
    for (int x = canvas.x; x < canvas.x + canvas.width && x < picture.width; ++x) {
      if (!(picture.at(x, y) == HANDLE_RED)) continue;
      if (first < 0) first = x;
      last = x;
      ++count;
    }
    if (count <= most) continue;
    most = count;
    axis = Rect{first, y, last - first + 1, 1};
  }
  return axis;
}

std::string xy(int x, int y) {
  return std::to_string(x) + " " + std::to_string(y);
}

osg::Vec3d positionInFile(const std::string& path) {
  osg::ref_ptr<osg::Node> top = osgDB::readNodeFile(path);
  osg::Group* scene = top.valid() ? top->asGroup() : NULL;
  osg::PositionAttitudeTransform* mover =
      scene && scene->getNumChildren() ? dynamic_cast<osg::PositionAttitudeTransform*>(scene->getChild(0)) : NULL;
  return mover ? mover->getPosition() : osg::Vec3d(-999, -999, -999);
}

}

// A user selects the transform, drags its red arrow to the right with
// the mouse, and saves: the file holds the transform moved along X only,
// and nothing of the handles. Ctrl-Z takes the whole drag back in one
// step, which a second save shows. H then hides the box from the view,
// which marks nothing changed, and Alt-H brings it back and leaves the
// window taking clicks.
TEST(HandlesEndToEnd, DraggingTheRedArrowMovesTheTransformInOneStepAndHKeysHideAndShow) {
  const std::string folder = testHome() + "/scenes-handles";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  scene->setName("scene");
  osg::ref_ptr<osg::PositionAttitudeTransform> mover = new osg::PositionAttitudeTransform;
  mover->setName("Mover");
  mover->addChild(makeBoxScene(1.0f).get());
  scene->addChild(mover.get());
  const std::string path = writeScene(*scene, folder, "handles.osg");
  ASSERT_FALSE(path.empty());

  EditorProcess editor({path}, testHome());
  const std::string id = editor.waitForWindow(WAIT_MS);
  ASSERT_FALSE(id.empty()) << editor.errorOutput();
  ASSERT_TRUE(waitForTitleNaming(id, "handles.osg"));
  const Rect window = editor.windowRect(id);
  const Rect canvas{window.x + 4, window.y + 40, window.width / 2, window.height - 80};
  Image picture;
  ASSERT_TRUE(waitForScreen([&](const Image& p) { return selectedTreeRow(p, window).height > 0; },
                            "a selected row", picture));
  const Rect topRow = selectedTreeRow(picture, window);
  ASSERT_EQ(xdotool("mousemove " + xy(topRow.x + 20, topRow.y + topRow.height / 2) + " click 1 key Down"), 0);
  ASSERT_TRUE(waitForScreen([&](const Image& p) { return redAxis(p, canvas).width > 20; },
                            "the red arrow of the transform's handles", picture));
  const Rect arrow = redAxis(picture, canvas);

  const int grabX = arrow.x + arrow.width * 3 / 4, grabY = arrow.y + arrow.height / 2;
  std::string drag = "mousemove " + xy(grabX, grabY) + " mousedown 1";
  for (int step = 1; step <= 8; ++step) drag += " sleep 0.05 mousemove " + xy(grabX + 10 * step, grabY);
  ASSERT_EQ(xdotool(drag + " sleep 0.1 mouseup 1"), 0);
  ASSERT_TRUE(waitForScreen([&](const Image& p) { return redAxis(p, canvas).x > arrow.x + 40; },
                            "the arrow to follow the drag", picture));
  const Rect moved = redAxis(picture, canvas);
  EXPECT_NEAR(moved.y, arrow.y, 2) << "the arrow left its axis";
  ASSERT_TRUE(waitFor([&] { return windowName(id).find('*') != std::string::npos; }, "the change mark"));

  ASSERT_EQ(xdotool("key ctrl+s"), 0);
  ASSERT_TRUE(waitFor([&] { return windowName(id).find('*') == std::string::npos; }, "the save"));
  const osg::Vec3d dragged = positionInFile(path);
  EXPECT_GT(dragged.x(), 0.3) << "the file does not hold the drag";
  EXPECT_EQ(dragged.y(), 0.0);
  EXPECT_EQ(dragged.z(), 0.0);
  EXPECT_EQ(contents(path).find("Dragger"), std::string::npos) << "the handles were saved";

  ASSERT_EQ(xdotool("key ctrl+z"), 0);
  ASSERT_TRUE(waitForScreen([&](const Image& p) { return redAxis(p, canvas).x == arrow.x; },
                            "the arrow back where it was", picture));
  ASSERT_TRUE(waitFor([&] { return windowName(id).find('*') != std::string::npos; }, "the change mark of the undo"));
  ASSERT_EQ(xdotool("key ctrl+s"), 0);
  ASSERT_TRUE(waitFor([&] { return windowName(id).find('*') == std::string::npos; }, "the second save"));
  EXPECT_EQ(positionInFile(path), osg::Vec3d()) << "one Ctrl-Z did not take the whole drag back";

  ASSERT_TRUE(waitForScreen([&](const Image& p) { return boxPixels(p, canvas) > 1000; }, "the box", picture));
  ASSERT_EQ(xdotool("key h"), 0);
  EXPECT_TRUE(waitForScreen([&](const Image& p) { return boxPixels(p, canvas) < 50; }, "the box to hide", picture));
  EXPECT_EQ(windowName(id).find('*'), std::string::npos) << "hiding marked the scene changed";
  ASSERT_EQ(xdotool("key alt+h"), 0);
  EXPECT_TRUE(waitForScreen([&](const Image& p) { return boxPixels(p, canvas) > 1000; }, "the box to show", picture));
  // Alt-H is the Help menu's key too: the menu must not take the pointer.
  ASSERT_EQ(xdotool("mousemove " + xy(topRow.x + 20, topRow.y + topRow.height / 2) + " click 1"), 0);
  EXPECT_TRUE(waitForScreen([&](const Image& p) { return selectedTreeRow(p, window).y == topRow.y; },
                            "a click on the top row to select it after Alt-H", picture));
  EXPECT_EQ(editor.waitExit(0), -1) << "the editor ended: " << editor.errorOutput();
}
