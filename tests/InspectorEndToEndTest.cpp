#include <gtest/gtest.h>
#include <osg/LOD>
#include <osgDB/ReadFile>
#include <sys/stat.h>

#include "EditorProcess.h"
#include "SampleScenes.h"
#include "TestApp.h"
#include "TextOnScreen.h"
#include "TreeOnScreen.h"
#include "Waiting.h"

namespace {

typedef EditorProcess::Rect Rect;

::testing::AssertionResult waitForTitle(const std::string& windowId, const std::string& title) {
  std::string seen;
  ::testing::AssertionResult result =
      waitFor([&] { return (seen = windowName(windowId)) == title; }, "the title " + title);
  if (!result) result << " (the title is " << seen << ")";
  return result;
}

// The white fields on the row of the picture right of x, left to right.
std::vector<Rect> whiteFieldsRightOf(const Image& picture, int x, int y, int right) {
  std::vector<Rect> fields;
  while (x < right) {
    while (x < right && !(picture.at(x, y) == WHITE_COLOUR)) ++x;
    const int start = x;
    while (x < right && picture.at(x, y) == WHITE_COLOUR) ++x;
    if (x - start > 10) fields.push_back(Rect{start, y, x - start, 1});
  }
  return fields;
}

// The inspector: below its title "Properties" in the lower right of the
// window, down to the status bar (empty when the title is not there).
Rect inspectorRegion(const Image& picture, const Rect& window) {
  const Rect lowerRight{window.x + window.width / 2, window.y + window.height / 2, window.width / 2 - 2,
                        window.height / 2 - 2};
  const Rect title = findText(picture, "Properties", lowerRight, PANEL_BACKGROUND);
  if (title.width == 0) return title;
  const int top = title.y + title.height + 2;
  return Rect{lowerRight.x, top, lowerRight.width, window.y + window.height - 30 - top};
}

}

// A user clicks the LOD's row in the tree, shows the inspector with
// Ctrl-I, scrolls it to the LOD's first range, types a new end for it, presses Return and saves: the
// file read back has the range, and the other range is as it was.
TEST(InspectorEndToEnd, ARangeTypedIntoTheInspectorIsSavedAndReadBack) {
  const std::string scenes = testHome() + "/scenes";
  ASSERT_EQ(mkdir(scenes.c_str(), 0755), 0);
  osg::ref_ptr<osg::Group> root = new osg::Group;
  root->setName("Root");
  osg::ref_ptr<osg::LOD> lod = new osg::LOD;
  lod->setName("Levels");
  lod->addChild(makeBoxScene(1.0f).get(), 0, 100);
  lod->addChild(makeBoxScene(0.5f).get(), 100, 1000);
  root->addChild(lod.get());
  const std::string scene = writeScene(*root, scenes, "levels.osgt");
  ASSERT_FALSE(scene.empty());
  const std::string clean = "Scene Graph Editor - [levels.osgt - " + scenes + "]";

  EditorProcess editor({scene}, testHome());
  const std::string id = editor.waitForWindow(WAIT_MS);
  ASSERT_FALSE(id.empty()) << editor.errorOutput();
  ASSERT_TRUE(waitForTitle(id, clean));
  // A window of a desk's size, which gives the inspector its rows.
  ASSERT_EQ(input("windowmove --sync " + id + " 0 0"), 0);
  ASSERT_EQ(input("windowsize --sync " + id + " 1270 990"), 0);
  ASSERT_TRUE(waitFor([&] { return editor.windowRect(id).height == 990; }, "the window to take its size"));
  const Rect window = editor.windowRect(id);

  // The LOD is the row below the top one.
  Image picture;
  ASSERT_TRUE(waitForScreen([&](const Image& p) { return selectedTreeRow(p, window).height > 0; },
                            "a selected row in the tree", picture));
  const Rect topRow = selectedTreeRow(picture, window);
  ASSERT_EQ(input("mousemove " + std::to_string(topRow.x + 40) + " " +
                  std::to_string(topRow.y + topRow.height + topRow.height / 2) + " click 1"),
            0);
  ASSERT_TRUE(waitForScreen([&](const Image& p) { return selectedTreeRow(p, window).y > topRow.y; },
                            "the LOD's row to be selected", picture));
  // View > Properties shows the inspector below the render state.
  ASSERT_EQ(input("key ctrl+i"), 0);
  ASSERT_TRUE(waitForScreen([&](const Image& p) { return inspectorRegion(p, window).height > 20; },
                            "the inspector below the panels", picture));

  // The wheel over the inspector brings the range into sight.
  const Rect region = inspectorRegion(picture, window);
  ASSERT_GT(region.height, 20) << "no inspector below the panels";
  Rect label = findText(picture, "Range 1", region, PANEL_BACKGROUND);
  for (int turn = 0; turn < 20 && label.width == 0; ++turn) {
    ASSERT_EQ(input("mousemove " + std::to_string(region.x + region.width / 2) + " " +
                    std::to_string(region.y + region.height / 2) + " click 5"),
              0);
    ASSERT_TRUE(waitForStillScreen(region, picture));
    label = findText(picture, "Range 1", region, PANEL_BACKGROUND);
  }
  ASSERT_GT(label.width, 0) << "no first range in the inspector";
  const int rowY = label.y + label.height / 2;
  const std::vector<Rect> fields = whiteFieldsRightOf(picture, label.x + label.width, rowY, region.x + region.width);
  ASSERT_EQ(fields.size(), 2u) << "a range has a field for its start and one for its end";

  const Rect end = fields[1];
  ASSERT_EQ(input("mousemove " + std::to_string(end.x + end.width / 2) + " " + std::to_string(rowY) +
                  " click 1 key ctrl+a"),
            0);
  ASSERT_EQ(input("type 250"), 0);
  ASSERT_EQ(input("key Return"), 0);
  ASSERT_TRUE(waitForTitle(id, clean + "*"));
  ASSERT_EQ(input("key ctrl+s"), 0);
  ASSERT_TRUE(waitForTitle(id, clean));

  osg::ref_ptr<osg::Node> saved = osgDB::readNodeFile(scene);
  ASSERT_TRUE(saved.valid());
  osg::LOD* read = saved->asGroup() ? dynamic_cast<osg::LOD*>(saved->asGroup()->getChild(0)) : NULL;
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->getNumRanges(), 2u);
  EXPECT_EQ(read->getMinRange(0), 0.0f);
  EXPECT_EQ(read->getMaxRange(0), 250.0f);
  EXPECT_EQ(read->getMinRange(1), 100.0f);
  EXPECT_EQ(read->getMaxRange(1), 1000.0f);
  ASSERT_EQ(input("key ctrl+q"), 0);
  EXPECT_EQ(editor.waitExit(WAIT_MS), 0) << editor.errorOutput();
}
