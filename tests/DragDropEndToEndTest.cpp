#include <gtest/gtest.h>
#include <osg/Group>
#include <osgDB/ReadFile>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "EditorProcess.h"
#include "Image.h"
#include "SampleScenes.h"
#include "TestApp.h"
#include "ViewerFoldingList.h"
#include "ViewerWindow.h"

using namespace FX;

namespace {

// The background of the tree's selected row (the toolkit's default).
const Image::Pixel SELECTION_COLOUR{10, 36, 106};

void pause(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

osg::ref_ptr<osg::Geode> geodeWith(const std::string& name, const std::vector<std::string>& meshes) {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->setName(name);
  float x = 0;
  for (const std::string& mesh : meshes) {
    geode->addDrawable(makeGeometry(mesh, {osg::Vec3(x, 0, 0), osg::Vec3(x + 1, 0, 0), osg::Vec3(x, 0, 1)}).get());
    x += 1.5f;
  }
  return geode;
}

// scene(left(...), right(...)).
osg::ref_ptr<osg::Group> twoGeodeScene(const std::vector<std::string>& left, const std::vector<std::string>& right) {
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  scene->setName("scene");
  scene->addChild(geodeWith("left", left).get());
  scene->addChild(geodeWith("right", right).get());
  return scene;
}

bool shownAsRow(const FXFoldingItem* item) {
  for (const FXFoldingItem* parent = item->getParent(); parent; parent = parent->getParent())
    if (!parent->isExpanded()) return false;
  return true;
}

// Where the rows of a scene's tree lie in the main window, measured on a
// window of this process built and laid out as the editor's own.
struct TreeLayout {
  std::vector<std::string> names;   // the Name column, row by row
  std::vector<FXPoint> namePoints;  // a point on each name, in window coordinates
  EditorProcess::Rect area;         // the tree, in window coordinates
};

TreeLayout measureTree(const std::function<void(ViewerWindow*)>& showScene) {
  TreeLayout layout;
  ViewerWindow* window = new ViewerWindow(testApp());
  window->create();
  window->show(PLACEMENT_SCREEN);
  window->createView("Main", false, 0.0, 0.0, 1.0, 1.0);
  showScene(window);
  ViewerFoldingList* tree = window->getSceneTree();
  runUntil([tree] { return tree->getHeight() > 1; });
  runFor(100);
  for (FXFoldingItem* item = tree->getFirstItem(); item; item = item->getBelow()) {
    if (!shownAsRow(item)) continue;
    FXint top = -1, bottom = -1;
    for (FXint y = 0; y < tree->getHeight(); ++y)
      if (tree->getItemAt(0, y) == item) {
        if (top < 0) top = y;
        bottom = y;
      }
    const FXint y = (top + bottom) / 2;
    FXint left = -1, right = -1;
    for (FXint x = 0; x < tree->getHeaderSize(0); ++x)
      if (tree->hitItem(item, x, y) == 2) {
        if (left < 0) left = x;
        right = x;
      }
    FXint wx = 0, wy = 0;
    tree->translateCoordinatesTo(wx, wy, window, (left + right) / 2, y);
    layout.names.push_back(tree->getItemText(item).before('\t').text());
    layout.namePoints.push_back(FXPoint(wx, wy));
  }
  FXint tx = 0, ty = 0;
  tree->translateCoordinatesTo(tx, ty, window, 0, 0);
  layout.area = EditorProcess::Rect{tx, ty, tree->getWidth(), tree->getHeight()};
  delete window;
  testApp()->flush(true);
  runFor(100);
  return layout;
}

class DragDropEndToEnd : public ::testing::Test {
protected:
  EditorProcess::Rect windowRect;
  TreeLayout layout;

  FXPoint onScreen(FXPoint inWindow) const {
    return FXPoint(windowRect.x + inWindow.x, windowRect.y + inWindow.y);
  }

  FXPoint nameOnScreen(const std::string& name) const {
    for (size_t i = 0; i < layout.names.size(); ++i)
      if (layout.names[i] == name) return onScreen(layout.namePoints[i]);
    ADD_FAILURE() << "no row " << name;
    return FXPoint(0, 0);
  }

  // The index of the row highlighted as selected, from a screenshot; -1
  // when none is.
  int selectedRow() const {
    const Image picture = screenshot();
    EditorProcess::Rect tree = layout.area;
    tree.x += windowRect.x;
    tree.y += windowRect.y;
    const EditorProcess::Rect box = colourBox(picture, SELECTION_COLOUR, tree);
    if (box.width == 0) return -1;
    const int centre = box.y + box.height / 2 - windowRect.y;
    for (size_t i = 0; i < layout.namePoints.size(); ++i)
      if (std::abs(layout.namePoints[i].y - centre) <= box.height / 2) return static_cast<int>(i);
    return -1;
  }

  // Press on one row's name, move in small steps past the drag threshold
  // onto another row, release.
  void dragOnScreen(FXPoint from, FXPoint to) {
    xdotool("mousemove " + std::to_string(from.x) + " " + std::to_string(from.y));
    pause(100);
    xdotool("mousedown 1");
    pause(100);
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) {
      const int x = from.x + (to.x - from.x) * i / steps;
      const int y = from.y + (to.y - from.y) * i / steps;
      xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
      pause(40);
    }
    // The toolkit drops only once the tree has answered the last motion.
    pause(500);
    xdotool("mouseup 1");
    pause(300);
  }

  void clickOnScreen(FXPoint at) {
    xdotool("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y));
    pause(100);
    xdotool("click 1");
    pause(300);
  }
};

}

TEST_F(DragDropEndToEnd, AGeometryDraggedOntoAnotherGeodeMovesThereAndARefusedDropSaysWhy) {
  const std::string scene = writeScene(*twoGeodeScene({"leftMesh"}, {"rightMesh"}), testHome(), "two-geodes.osg");
  ASSERT_FALSE(scene.empty());
  layout = measureTree([&scene](ViewerWindow* window) { EXPECT_TRUE(window->loadScene(scene.c_str())); });
  ASSERT_EQ(layout.names, std::vector<std::string>({"scene", "left", "leftMesh", "right", "rightMesh"}));
  // The rows that the move should leave, measured without the load's optimiser.
  const TreeLayout moved = measureTree([](ViewerWindow* window) {
    osg::ref_ptr<osg::Group> scene = twoGeodeScene({}, {"rightMesh", "leftMesh"});
    window->setRootNode(scene.get());
    window->getSceneTree()->clearItems(FALSE);
    window->addNodeToTree(scene.get(), NULL);
  });
  ASSERT_EQ(moved.names, std::vector<std::string>({"scene", "left", "right", "rightMesh", "leftMesh"}));

  EditorProcess editor({scene}, testHome());
  const std::string id = editor.waitForWindow();
  ASSERT_FALSE(id.empty()) << editor.errorOutput();
  windowRect = editor.windowRect(id);
  pause(500);

  // The loaded scene's top row is selected; a click selects the mesh row.
  EXPECT_EQ(selectedRow(), 0);
  clickOnScreen(nameOnScreen("leftMesh"));
  ASSERT_EQ(selectedRow(), 2) << "the rows on screen are not where they were measured";

  dragOnScreen(nameOnScreen("leftMesh"), nameOnScreen("right"));
  // The moved row stays selected and is now the last, below the right geode.
  layout = moved;
  EXPECT_EQ(selectedRow(), 4);

  // A geometry dropped on a group is refused with an error box.
  dragOnScreen(nameOnScreen("leftMesh"), nameOnScreen("scene"));
  const std::string search = "xdotool search --onlyvisible --name '^Drag and Drop Error$' 2>/dev/null";
  std::string box;
  for (int i = 0; i < 50 && box.empty(); ++i, pause(100)) box = commandOutput(search);
  ASSERT_FALSE(box.empty()) << "no error box";
  xdotool("windowfocus --sync " + box.substr(0, box.find('\n')));
  xdotool("key Return");
  for (int i = 0; i < 50 && !box.empty(); ++i, pause(100)) box = commandOutput(search);
  EXPECT_TRUE(box.empty()) << "the error box stayed";
  // Nothing moved: the refused row is still the selected last row.
  EXPECT_EQ(selectedRow(), 4);

  // File > Save by its key writes the moved geometry under the new geode.
  xdotool("windowfocus --sync " + id);
  xdotool("key ctrl+s");
  osg::ref_ptr<osg::Group> saved;
  for (int i = 0; i < 50; ++i, pause(100)) {
    osg::ref_ptr<osg::Node> node = osgDB::readNodeFile(scene);
    saved = node.valid() ? node->asGroup() : NULL;
    if (saved.valid() && saved->getNumChildren() == 2 && saved->getChild(1)->asGeode() &&
        saved->getChild(1)->asGeode()->getNumDrawables() == 2)
      break;
  }
  ASSERT_TRUE(saved.valid()) << "the saved scene does not read back";
  ASSERT_EQ(saved->getNumChildren(), 2u);
  const osg::Geode* left = saved->getChild(0)->asGeode();
  const osg::Geode* right = saved->getChild(1)->asGeode();
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->getNumDrawables(), 0u);
  ASSERT_EQ(right->getNumDrawables(), 2u);
  EXPECT_EQ(right->getDrawable(1)->getName(), "leftMesh");

  xdotool("key ctrl+q");
  EXPECT_EQ(editor.waitExit(), 0) << "the saved scene should quit without a question";
}
