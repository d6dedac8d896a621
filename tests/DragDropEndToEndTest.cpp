#include <gtest/gtest.h>
#include <osg/Group>
#include <osgDB/ReadFile>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "EditorProcess.h"
#include "Image.h"
#include "SampleScenes.h"
#include "TestApp.h"
#include "Waiting.h"
#include "XdndSource.h"
#include "tree/SceneTree.h"
#include "window/ViewerWindow.h"

using namespace FX;

namespace {

// The background of the tree's selected row (the toolkit's default).
const Image::Pixel SELECTION_COLOUR{10, 36, 106};
// The background of a view.
const Image::Pixel CLEAR_COLOUR{51, 51, 102};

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
std::string fileUri(const std::string& path) {
  std::string uri = "file://";
  for (char c : path) uri += c == ' ' ? std::string("%20") : std::string(1, c);
  return uri;
}

std::string uriList(const std::vector<std::string>& paths) {
  std::string list;
  for (const std::string& path : paths) list += fileUri(path) + "\r\n";
  return list;
}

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

  // A point of the canvas, off the scene in its middle: the canvas is where
  // the first view's background is.
  ::testing::AssertionResult findCanvasCorner(FXPoint& corner) const {
    Image shot;
    EditorProcess::Rect canvas;
    const ::testing::AssertionResult drawn = waitForScreen(
        [&](const Image& picture) {
          canvas = colourBox(picture, CLEAR_COLOUR, windowRect);
          return canvas.width > 100 && canvas.height > 100;
        },
        "the canvas to be drawn", shot);
    corner = FXPoint(canvas.x + 10, canvas.y + 10);
    return drawn;
  }

  // Drag the data onto the point of the editor's window as a file manager
  // would and drop it there once the editor accepts it.
  ::testing::AssertionResult dropOnScreen(const std::string& windowId, const std::map<std::string, std::string>& offers,
                                          FXPoint at) {
    XdndSource drag(offers);
    const XdndSource::Answer answer = drag.moveTo(std::stoul(windowId), at.x, at.y, WAIT_MS);
    if (answer != XdndSource::ACCEPTED)
      return ::testing::AssertionFailure() << (answer == XdndSource::REFUSED ? "the drop was refused" : "no answer")
                                           << " after " << drag.requests() << " requests for the data";
    if (!drag.drop(WAIT_MS)) return ::testing::AssertionFailure() << "the drop did not finish";
    return ::testing::AssertionSuccess();
  }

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

// A file manager drags a list of file URIs; the editor reads the dropped
// file as File > Open does. What names no file is refused before the drop.
TEST_F(DragDropEndToEnd, AFileDroppedOnTheCanvasOpensAndWhatIsNoFileIsRefused) {
  osg::ref_ptr<osg::Group> dropped = new osg::Group;
  dropped->setName("dropped");
  const std::string first = writeScene(*dropped, testHome(), "dropped scene.osg");
  const std::string second = writeScene(*dropped, testHome(), "second.osg");
  ASSERT_FALSE(first.empty() || second.empty());

  EditorProcess editor({}, testHome());
  const std::string id = editor.waitForWindow(WAIT_MS);
  ASSERT_FALSE(id.empty()) << editor.errorOutput();
  windowRect = editor.windowRect(id);
  FXPoint canvas;
  ASSERT_TRUE(findCanvasCorner(canvas));

  const struct {
    const char* what;
    std::map<std::string, std::string> offers;
  } refused[] = {
      {"text", {{"text/plain", first}, {"UTF8_STRING", first}}},
      {"a web address", {{"text/uri-list", "http://example.org/cow.osg\r\n"}}},
      {"a folder", {{"text/uri-list", uriList({testHome()})}}},
      {"a file that is not there", {{"text/uri-list", uriList({testHome() + "/gone.osg"})}}},
  };
  for (const auto& drag : refused) {
    SCOPED_TRACE(drag.what);
    XdndSource source(drag.offers);
    EXPECT_EQ(source.moveTo(std::stoul(id), canvas.x, canvas.y, WAIT_MS), XdndSource::REFUSED);
    source.leave();
  }

  ASSERT_TRUE(dropOnScreen(id, {{"text/uri-list", uriList({first, second})}}, canvas)) << editor.errorOutput();
  EXPECT_TRUE(waitForTitleNaming(id, "dropped scene.osg"));

  xdotool("windowfocus --sync " + id);
  xdotool("key ctrl+q");
  EXPECT_EQ(editor.waitExit(WAIT_MS), 0);
}

// Dropped on a row, the files join the nearest group at or above it, as
// File > Import would add them; a drop on the canvas then asks about the
// changes before it opens anything.
TEST_F(DragDropEndToEnd, FilesDroppedOnARowAreImportedIntoItsGroupAndADropOnTheCanvasAsksAboutTheChanges) {
  osg::ref_ptr<osg::Group> inner = new osg::Group;
  inner->setName("inner");
  inner->addChild(geodeWith("left", {"leftMesh"}).get());
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  scene->setName("scene");
  scene->addChild(inner.get());
  const std::string path = writeScene(*scene, testHome(), "rows.osg");
  std::vector<std::string> imports;
  for (const char* name : {"importedA", "importedB"}) {
    osg::ref_ptr<osg::Group> part = new osg::Group;
    part->setName(name);
    imports.push_back(writeScene(*part, testHome(), std::string(name) + ".osg"));
  }
  ASSERT_FALSE(path.empty() || imports[0].empty() || imports[1].empty());
  layout = measureTree([&path](ViewerWindow* window) { EXPECT_TRUE(window->loadScene(path.c_str())); });
  ASSERT_EQ(layout.names, std::vector<std::string>({"scene", "inner", "left", "leftMesh"}));

  EditorProcess editor({path}, testHome());
  const std::string id = editor.waitForWindow(WAIT_MS);
  ASSERT_FALSE(id.empty()) << editor.errorOutput();
  ASSERT_TRUE(waitForTitleNaming(id, "rows.osg"));
  windowRect = editor.windowRect(id);

  // The geometry's row is in a geode, which holds no nodes: the group above takes them.
  ASSERT_TRUE(dropOnScreen(id, {{"text/uri-list", uriList(imports)}}, nameOnScreen("leftMesh")));
  EXPECT_TRUE(waitFor([&] { return windowName(id) == "Scene Graph Editor - [rows.osg - " + testHome() + "]*"; },
                      "the title to show the imports as a change"));

  FXPoint canvas;
  ASSERT_TRUE(findCanvasCorner(canvas));
  ASSERT_TRUE(dropOnScreen(id, {{"text/uri-list", uriList({imports[0]})}}, canvas));
  const std::string question = "Save Changes";
  std::string box;
  ASSERT_TRUE(waitFor([&] { return !(box = visibleWindowNamed(question)).empty(); }, "the question about the changes"));
  xdotool("windowfocus --sync " + box);
  xdotool("key Escape");
  EXPECT_TRUE(waitFor([&] { return visibleWindowNamed(question).empty(); }, "the question to close"));
  EXPECT_EQ(windowName(id), "Scene Graph Editor - [rows.osg - " + testHome() + "]*")
      << "a cancelled question opens nothing";

  xdotool("windowfocus --sync " + id);
  xdotool("key ctrl+s");
  osg::ref_ptr<osg::Group> saved;
  EXPECT_TRUE(waitFor(
      [&] {
        osg::ref_ptr<osg::Node> node = osgDB::readNodeFile(path);
        saved = node.valid() && node->asGroup() && node->asGroup()->getNumChildren() == 1
                    ? node->asGroup()->getChild(0)->asGroup()
                    : NULL;
        return saved.valid() && saved->getNumChildren() == 3;
      },
      "the saved scene to hold the imports beside the geode"));
  ASSERT_TRUE(saved.valid());
  ASSERT_EQ(saved->getNumChildren(), 3u);
  EXPECT_EQ(saved->getName(), "inner");
  EXPECT_EQ(saved->getChild(0)->getName(), "left");
  EXPECT_EQ(saved->getChild(1)->getName(), "importedA");
  EXPECT_EQ(saved->getChild(2)->getName(), "importedB");

  xdotool("key ctrl+q");
  EXPECT_EQ(editor.waitExit(WAIT_MS), 0);
}
