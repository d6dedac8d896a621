#include <gtest/gtest.h>
#include <osg/Group>
#include <osgDB/ReadFile>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "EditorProcess.h"
#include "Image.h"
#include "SampleScenes.h"
#include "TestApp.h"
#include "Waiting.h"
#include "tree/SceneTree.h"
#include "window/ViewerWindow.h"

using namespace FX;

namespace {

// The background of the tree's selected row (the toolkit's default).
const Image::Pixel SELECTION_COLOUR{10, 36, 106};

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

// The rows of the tree as it is laid out now; a row missing from the tree's
// area or a name it cannot hit leaves the layout incomplete.
TreeLayout readTree(ViewerWindow* window, ViewerFoldingList* tree, bool& complete) {
  TreeLayout layout;
  complete = tree->getHeight() > 1;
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
    if (top < 0 || left < 0) complete = false;
    FXint wx = 0, wy = 0;
    tree->translateCoordinatesTo(wx, wy, window, (left + right) / 2, y);
    layout.names.push_back(tree->getItemText(item).before('\t').text());
    layout.namePoints.push_back(FXPoint(wx, wy));
  }
  FXint tx = 0, ty = 0;
  tree->translateCoordinatesTo(tx, ty, window, 0, 0);
  layout.area = EditorProcess::Rect{tx, ty, tree->getWidth(), tree->getHeight()};
  return layout;
}

bool sameLayout(const TreeLayout& a, const TreeLayout& b) {
  return a.names == b.names && a.namePoints == b.namePoints && a.area.x == b.area.x && a.area.y == b.area.y &&
         a.area.width == b.area.width && a.area.height == b.area.height;
}

TreeLayout measureTree(const std::function<void(ViewerWindow*)>& showScene) {
  ViewerWindow* window = new ViewerWindow(testApp());
  window->create();
  window->show(PLACEMENT_SCREEN);
  window->createView("Main", false, 0.0, 0.0, 1.0, 1.0);
  showScene(window);
  ViewerFoldingList* tree = window->getSceneTree();
  // Laid out: the window has no layout pending, every row is found, and
  // another turn of the event loop leaves every row where it was.
  TreeLayout layout, previous;
  bool complete = false;
  const bool settled = runUntil(
      [&] {
        previous = layout;
        layout = readTree(window, tree, complete);
        return complete && !testApp()->hasChore(window, FXShell::ID_LAYOUT) && sameLayout(layout, previous);
      },
      WAIT_MS);
  EXPECT_TRUE(settled) << "waited " << WAIT_MS << " ms for the tree to be laid out with its rows in place";
  delete window;
  // Once the server has destroyed this window, no screenshot can catch it
  // over the editor's, which opens at the same place.
  testApp()->flush(TRUE);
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

  // Press on one row's name, drag onto another row, release there.
  //
  // The toolkit's drags are answered asynchronously: a release before the
  // tree has answered drops nothing, and one soon after passing other rows
  // may drop on a row passed on the way. So the drag reports positions on
  // the target row only, and the release waits for the drag cursor to show
  // the answer: the first motion of a drag over the tree shows the stop
  // cursor (no answer yet), and the move cursor comes back on a later
  // motion once the tree has accepted the drop there.
  ::testing::AssertionResult dragOnScreen(FXPoint from, FXPoint to, const std::string& target) {
    const CursorLook moving = shapeOf(DEF_DNDMOVE_CURSOR), stopped = shapeOf(DEF_DNDSTOP_CURSOR);
    if (moving == stopped) return ::testing::AssertionFailure() << "the toolkit's move and stop cursors look alike";
    movePointer(from.x, from.y);
    awaitClickSpeed();
    xdotool("mousedown 1");
    // One motion past the threshold, along the row, only starts the drag.
    const int beyond = from.x + 2 * testApp()->getDragDelta() + 1;
    movePointer(beyond, from.y);
    ::testing::AssertionResult done =
        waitFor([&] { return pointerCursor() == moving; }, "the drag to start (the move cursor)");
    if (done) {
      movePointer(to.x, to.y);
      done = waitFor([&] { return pointerCursor() == stopped; }, "the drag to reach " + target + " (the stop cursor)");
    }
    if (done) {
      // Nudges within the row give the toolkit motions to show the answer on.
      bool aside = false;
      done = waitFor(
          [&] {
            aside = !aside;
            movePointer(to.x + (aside ? 1 : 0), to.y);
            return pointerCursor() == moving;
          },
          "the tree to accept the drop on " + target + " (the move cursor)");
    }
    xdotool("mouseup 1");
    return done;
  }

  static CursorLook shapeOf(FXDefaultCursor which) {
    const FXCursor* cursor = testApp()->getDefaultCursor(which);
    return CursorLook{cursor->getWidth(), cursor->getHeight(), cursor->getHotX(), cursor->getHotY()};
  }

  void clickOnScreen(FXPoint at) {
    movePointer(at.x, at.y);
    awaitClickSpeed();
    xdotool("click 1");
    lastClick = std::chrono::steady_clock::now();
  }

  // A press within the toolkit's click speed of the last click makes a
  // double click, which folds or unfolds the row instead of starting a
  // drag; the editor keeps the toolkit's default speed, as this process does.
  void awaitClickSpeed() {
    std::this_thread::sleep_until(lastClick + std::chrono::milliseconds(testApp()->getClickSpeed() + 50));
  }

  std::chrono::steady_clock::time_point lastClick;

  // Whether the screen comes to show the row as the selected one; row is
  // the last one seen selected (-1 for none).
  ::testing::AssertionResult waitForSelectedRow(int expected, int& row) {
    const std::string what = expected >= 0 && expected < static_cast<int>(layout.names.size())
                                 ? "the selected row to be " + layout.names[expected]
                                 : "row " + std::to_string(expected) + " to be selected";
    return waitFor(
        [&] {
          row = selectedRow();
          return row == expected;
        },
        what);
  }
};

}

TEST_F(DragDropEndToEnd, AGeometryDraggedOntoAnotherGeodeMovesThereAndARefusedDropSaysWhy) {
  const std::string scene = writeScene(*twoGeodeScene({"leftMesh"}, {"rightMesh"}), testHome(), "two-geodes.osg");
  ASSERT_FALSE(scene.empty());
  layout = measureTree([&scene](ViewerWindow* window) { EXPECT_TRUE(window->loadScene(scene.c_str())); });
  ASSERT_EQ(layout.names, std::vector<std::string>({"scene", "left", "leftMesh", "right", "rightMesh"}));
  // The rows that the move should leave, measured on the scene built as moved.
  const TreeLayout moved = measureTree([](ViewerWindow* window) {
    osg::ref_ptr<osg::Group> scene = twoGeodeScene({}, {"rightMesh", "leftMesh"});
    window->getDocument()->newScene(scene.get());
  });
  ASSERT_EQ(moved.names, std::vector<std::string>({"scene", "left", "right", "rightMesh", "leftMesh"}));

  EditorProcess editor({scene}, testHome());
  const std::string id = editor.waitForWindow(WAIT_MS);
  ASSERT_FALSE(id.empty()) << editor.errorOutput();
  ASSERT_TRUE(waitForTitleNaming(id, scene.substr(scene.rfind('/') + 1)));
  windowRect = editor.windowRect(id);

  // The loaded scene's top row is selected; a click selects the mesh row.
  int row = -1;
  EXPECT_TRUE(waitForSelectedRow(0, row)) << "selected row: " << row;
  clickOnScreen(nameOnScreen("leftMesh"));
  ASSERT_TRUE(waitForSelectedRow(2, row)) << "the rows on screen are not where they were measured; selected row: "
                                          << row;

  ASSERT_TRUE(dragOnScreen(nameOnScreen("leftMesh"), nameOnScreen("right"), "right"));
  // The moved row stays selected and is now the last, below the right geode.
  layout = moved;
  EXPECT_TRUE(waitForSelectedRow(4, row)) << "selected row: " << row;

  // A geometry dropped on a group is refused with an error box.
  ASSERT_TRUE(dragOnScreen(nameOnScreen("leftMesh"), nameOnScreen("scene"), "scene"));
  const std::string errorBox = "Drag and Drop Error";
  std::string box;
  ASSERT_TRUE(waitFor([&] { return !(box = visibleWindowNamed(errorBox)).empty(); }, "the error box"))
      << "no error box";
  xdotool("windowfocus --sync " + box);
  xdotool("key Return");
  EXPECT_TRUE(waitFor([&] { return visibleWindowNamed(errorBox).empty(); }, "the error box to close"))
      << "the error box stayed";
  // Nothing moved: the refused row is still the selected last row.
  EXPECT_TRUE(waitForSelectedRow(4, row)) << "selected row: " << row;

  // File > Save by its key writes the moved geometry under the new geode.
  xdotool("windowfocus --sync " + id);
  xdotool("key ctrl+s");
  osg::ref_ptr<osg::Group> saved;
  EXPECT_TRUE(waitFor(
      [&] {
        osg::ref_ptr<osg::Node> node = osgDB::readNodeFile(scene);
        saved = node.valid() ? node->asGroup() : NULL;
        return saved.valid() && saved->getNumChildren() == 2 && saved->getChild(1)->asGeode() &&
               saved->getChild(1)->asGeode()->getNumDrawables() == 2;
      },
      "the saved scene to hold two geometries under the right geode"));
  ASSERT_TRUE(saved.valid()) << "the saved scene does not read back";
  ASSERT_EQ(saved->getNumChildren(), 2u);
  const osg::Geode* left = saved->getChild(0)->asGeode();
  const osg::Geode* right = saved->getChild(1)->asGeode();
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->getNumDrawables(), 0u);
  ASSERT_EQ(right->getNumDrawables(), 2u);
  EXPECT_EQ(right->getDrawable(1)->getName(), "leftMesh");

  xdotool("key ctrl+q");
  EXPECT_EQ(editor.waitExit(WAIT_MS), 0) << "the saved scene should quit without a question";
}
