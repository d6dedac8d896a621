/*
 * Drives a running editor with synthetic mouse and key input to reorder sibling rows in its tree.
 * Screen pictures serve only to locate the rows; the result is judged by reading the saved scene
 * file back through the library. The drop must be registered before the first save, and each later
 * step builds on the order the one before it left.
 */
#include <gtest/gtest.h>
#include <osg/Group>
#include <osgDB/ReadFile>
#include <sys/stat.h>

#include "EditorProcess.h"
#include "SampleScenes.h"
#include "TestApp.h"
#include "TreeOnScreen.h"
#include "Waiting.h"

namespace {

typedef EditorProcess::Rect Rect;

std::string xy(int x, int y) {
  return std::to_string(x) + " " + std::to_string(y);
}

// The names of the top node's children in the file, in their order.
std::string childrenInFile(const std::string& path) {
  // A file that can't be read, or whose top node is no group, gives an empty string, which matches
  // no expected order, so a caller that polls simply tries again.
  osg::ref_ptr<osg::Node> top = osgDB::readNodeFile(path);
  osg::Group* group = top.valid() ? top->asGroup() : NULL;
  std::string names;
  for (unsigned int i = 0; group && i < group->getNumChildren(); ++i)
    names += (i ? " " : "") + group->getChild(i)->getName();
  return names;
}

}

// A user drags the last of three rows onto the upper edge of the first:
// it goes before it, under the same parent. Alt-Down then moves it one
// place down, and Ctrl-Z takes that back; the saves show each order.
TEST(ReorderEndToEnd, ADropOnARowsUpperEdgePutsTheRowBeforeItAndCtrlDownMovesItDown) {
  const std::string folder = testHome() + "/scenes-reorder";
  // Fails if the folder already exists, so the test home must not hold one from an earlier run.
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  scene->setName("scene");
  for (const char* name : {"alpha", "beta", "gamma"}) {
    osg::ref_ptr<osg::Group> child = new osg::Group;
    child->setName(name);
    scene->addChild(child.get());
  }
  const std::string path = writeScene(*scene, folder, "three.osg");
  ASSERT_FALSE(path.empty());

  EditorProcess editor({path}, testHome());
  const std::string id = editor.waitForWindow(WAIT_MS);
  ASSERT_FALSE(id.empty()) << editor.errorOutput();
  ASSERT_TRUE(waitForTitleNaming(id, "three.osg"));
  const Rect window = editor.windowRect(id);
  Image picture;
  ASSERT_TRUE(waitForScreen([&](const Image& p) { return selectedTreeRow(p, window).height > 0; }, "a selected row",
                            picture));
  const Rect top = selectedTreeRow(picture, window);
  const int x = top.x + 40;
  // The selected top row is row 0 and gamma is row 3: with a top at 100 and a height of 20, this
  // is 170, the middle of gamma's row, and alpha's edge below is 121.
  const int gammaY = top.y + 3 * top.height + top.height / 2;
  const int alphaUpperEdge = top.y + top.height + 1;
  std::string drag = "mousemove " + xy(x, gammaY) + " mousedown 1";
  // Moves up in 6-pixel steps with pauses, so that the editor sees a drag and not one jump; the
  // last move lands exactly on the edge.
  for (int y = gammaY - 4; y > alphaUpperEdge; y -= 6) drag += " sleep 0.05 mousemove " + xy(x, y);
  drag += " sleep 0.05 mousemove " + xy(x, alphaUpperEdge) + " sleep 0.2 mouseup 1";
  ASSERT_EQ(xdotool(drag), 0);
  // Without this wait, the first save could be sent before the drop has changed the document.
  ASSERT_TRUE(waitFor([&] { return windowName(id).find('*') != std::string::npos; }, "the change mark of the drop"));

  const struct {
    const char* keys;
    const char* order;
  } steps[] = {
      {"ctrl+s", "gamma alpha beta"},
      {"alt+Down ctrl+s", "alpha gamma beta"},
      {"ctrl+z ctrl+s", "gamma alpha beta"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.keys);
    ASSERT_EQ(xdotool(std::string("key ") + step.keys), 0);
    EXPECT_TRUE(waitFor([&] { return childrenInFile(path) == step.order; }, std::string("the order ") + step.order));
    // Repeats the comparison so that a timeout also shows the order actually found.
    EXPECT_EQ(childrenInFile(path), step.order);
  }
  EXPECT_EQ(editor.waitExit(0), -1) << "the editor ended: " << editor.errorOutput();
}
