#include <gtest/gtest.h>

#include <osg/Geode>

#include "SampleScenes.h"
#include "TestApp.h"
#include "ViewerWindowProbe.h"
#include "document/SceneDocument.h"
#include "panels/PropertyPanels.h"
#include "panels/StatePanel.h"
#include "panels/VertexTable.h"
#include "tree/SceneTree.h"
#include "window/ShareSplitter.h"
#include "window/ViewerWindow.h"

using namespace FX;

namespace {

const char* const LAYOUT_KEYS[] = {"windowx",         "windowy",       "windowwidth",     "windowheight",
                                   "columnwidth",     "treeheight",    "panelsheight",    "stateheight",
                                   "treecolumns",     "vertexcolumns", "ownstatecolumns", "appliedstatecolumns"};

// Ends a run of the event loop with File > Quit, as the user would.
class QuitCommand : public FXObject {
  FXDECLARE(QuitCommand)
  ViewerWindow* window;
  QuitCommand() : window(NULL) {}
public:
  enum { ID_QUIT = 1 };
  explicit QuitCommand(ViewerWindow* window) : window(window) {}
  ~QuitCommand() { testApp()->removeTimeout(this, ID_QUIT); }
  long onQuit(FXObject*, FXSelector, void*) {
    window->handle(this, FXSEL(SEL_COMMAND, ViewerWindow::ID_QUIT), NULL);
    return 1;
  }
};

FXDEFMAP(QuitCommand) QuitCommandMap[] = {FXMAPFUNC(SEL_TIMEOUT, QuitCommand::ID_QUIT, QuitCommand::onQuit)};
FXIMPLEMENT(QuitCommand, FXObject, QuitCommandMap, ARRAYNUMBER(QuitCommandMap))

struct Layout {
  FXint x, y, width, height, columnWidth;
  std::vector<int> paneHeights;
};

// The window and its runs: started as the program starts it, quit by the user.
class WindowLayoutRuns : public ::testing::Test {
protected:
  ViewerWindow* window = nullptr;

  void SetUp() override {
    for (const char* key : LAYOUT_KEYS) testApp()->reg().deleteEntry("SETTINGS", key);
  }

  void TearDown() override { close(); }

  ShareSplitter* column() const { return static_cast<ShareSplitter*>(ViewerWindowProbe::statePanel(window)->getParent()); }

  void start() {
    window = new ViewerWindow(testApp());
    window->create();
    window->show(PLACEMENT_SCREEN);
    window->createView("Main", false, 0.0, 0.0, 1.0, 1.0);
    ASSERT_TRUE(runUntil("the window to be laid out", [&] { return column()->getHeight() > 1; }));
    ASSERT_TRUE(catchUp());
  }

  void quit() {
    QuitCommand quit(window);
    testApp()->addTimeout(&quit, QuitCommand::ID_QUIT, 1);
    ASSERT_EQ(testApp()->run(), 0);
    close();
  }

  void close() {
    delete window;
    window = nullptr;
    testApp()->flush(true);
  }

  Layout shown() const {
    Layout layout;
    window->translateCoordinatesTo(layout.x, layout.y, window->getRoot(), 0, 0);
    layout.width = window->getWidth();
    layout.height = window->getHeight();
    layout.columnWidth = column()->getWidth();
    layout.paneHeights = column()->paneHeights();
    return layout;
  }
};

void expectLayout(const Layout& actual, const Layout& expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.width, expected.width);
  EXPECT_EQ(actual.height, expected.height);
  EXPECT_EQ(actual.columnWidth, expected.columnWidth);
  EXPECT_EQ(actual.paneHeights, expected.paneHeights);
}

}

TEST_F(WindowLayoutRuns, TheFirstStartIsCentredAtTheBuiltSizeAndTheNextStartsAsTheUserLeftIt) {
  start();
  const Layout first = shown();
  const FXWindow* screen = window->getRoot();
  EXPECT_EQ(first.width, 850);
  EXPECT_EQ(first.height, 600);
  EXPECT_EQ(first.x, (screen->getWidth() - 850) / 2);
  EXPECT_EQ(first.y, (screen->getHeight() - 600) / 2);

  // Made larger and moved, the column narrowed and the panels given more
  // of it, as the bars would be dragged.
  window->position(40, 30, 1000, 760);
  ASSERT_TRUE(runUntil("the window to take its size", [&] { return column()->getHeight() > first.paneHeights[0] + first.paneHeights[1] + first.paneHeights[2] + 100; }));
  column()->setWidth(first.columnWidth - 60);
  FXWindow* panels = column()->getFirst()->getNext();
  panels->setHeight(panels->getHeight() + 80);
  column()->recalc();
  ASSERT_TRUE(catchUp());
  const Layout left = shown();
  ASSERT_EQ(left.columnWidth, first.columnWidth - 60);
  ASSERT_EQ(left.x, 40);
  quit();

  start();
  expectLayout(shown(), left);
  quit();

  // Quitting again without a change keeps the same layout.
  start();
  expectLayout(shown(), left);
}

// Monitors come and go: a place remembered beyond the screen's edge
// comes back wholly on the screen, at the size remembered.
TEST_F(WindowLayoutRuns, APlaceBeyondTheScreenComesBackOnIt) {
  start();
  const Layout built = shown();
  const FXint screenWidth = window->getRoot()->getWidth();
  close();
  testApp()->reg().writeIntEntry("SETTINGS", "windowx", screenWidth + 500);
  testApp()->reg().writeIntEntry("SETTINGS", "windowy", -200);
  testApp()->reg().writeIntEntry("SETTINGS", "windowwidth", 900);
  testApp()->reg().writeIntEntry("SETTINGS", "windowheight", 640);
  start();
  const Layout comeBack = shown();
  EXPECT_EQ(comeBack.x, screenWidth - 900);
  EXPECT_EQ(comeBack.y, 0);
  EXPECT_EQ(comeBack.width, 900);
  EXPECT_EQ(comeBack.height, 640);
  EXPECT_EQ(comeBack.columnWidth, built.columnWidth) << "a layout without the column's width keeps the built one";
}

// A layout left on a bigger monitor: the window shrinks onto the screen,
// and its column leaves the canvas room instead of pushing it out.
TEST_F(WindowLayoutRuns, AColumnRememberedWiderThanTheScreenLeavesTheCanvasRoom) {
  start();
  const FXint screenWidth = window->getRoot()->getWidth();
  close();
  testApp()->reg().writeIntEntry("SETTINGS", "windowx", 0);
  testApp()->reg().writeIntEntry("SETTINGS", "windowy", 0);
  testApp()->reg().writeIntEntry("SETTINGS", "windowwidth", screenWidth + 1120);
  testApp()->reg().writeIntEntry("SETTINGS", "windowheight", 600);
  testApp()->reg().writeIntEntry("SETTINGS", "columnwidth", screenWidth + 620);
  start();
  const Layout fitted = shown();
  EXPECT_LE(fitted.width, screenWidth);
  EXPECT_LE(fitted.columnWidth, fitted.width - 200);
  EXPECT_GT(fitted.columnWidth, 1);
}

namespace {

// The divider at the right of a header's column dragged by dx, with the
// left button, as the toolkit delivers the gesture.
void dragDivider(FXHeader* header, FXint column, FXint dx) {
  const FXint x = header->getItemOffset(column) + header->getItemSize(column) + header->getPosition() - 1;
  FXEvent event = FXEvent();
  event.win_y = header->getHeight() / 2;
  event.win_x = event.click_x = x;
  event.type = SEL_LEFTBUTTONPRESS;
  event.state = 0;
  header->handle(header, FXSEL(SEL_LEFTBUTTONPRESS, 0), &event);
  event.state = LEFTBUTTONMASK;
  for (FXint step = 1; step <= 4; ++step) {
    event.type = SEL_MOTION;
    event.win_x = x + dx * step / 4;
    header->handle(header, FXSEL(SEL_MOTION, 0), &event);
  }
  event.type = SEL_LEFTBUTTONRELEASE;
  header->handle(header, FXSEL(SEL_LEFTBUTTONRELEASE, 0), &event);
}

}

// Every table fits its columns to what it shows at each layout; a width
// the user dragged wins over the fit then, and at the next start.
TEST_F(WindowLayoutRuns, ColumnsTheUserDraggedKeepTheirWidthsAtEachLayoutAndInTheNextRun) {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->setName("geode");
  geode->addDrawable(makeGeometry("triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}).get());
  const auto showTriangle = [&] {
    window->getDocument()->newScene(geode.get());
    SceneTree* tree = window->getSceneTree();
    tree->selectRow(tree->getFirstItem()->getFirst());
    ASSERT_TRUE(catchUp());
  };
  const auto tables = [&] {
    PropertyPanels* panels = window->getPropertyPanels();
    StatePanel* state = ViewerWindowProbe::statePanel(window);
    return std::vector<FXHeader*>{window->getSceneTree()->getHeader(), panels->getVertexTable()->getColumnHeader(),
                                  static_cast<FXFoldingList*>(state->getOwnList())->getHeader(),
                                  static_cast<FXFoldingList*>(state->getAppliedList())->getHeader()};
  };
  const auto widths = [&] {
    std::vector<FXint> all;
    for (FXHeader* header : tables()) all.push_back(header->getItemSize(0));
    return all;
  };

  start();
  showTriangle();
  const std::vector<FXint> fitted = widths();
  for (FXHeader* header : tables()) dragDivider(header, 0, -17);
  ASSERT_TRUE(catchUp());
  std::vector<FXint> dragged = fitted;
  for (FXint& width : dragged) width -= 17;
  EXPECT_EQ(widths(), dragged);

  // Another scene and a wider window lay every table out again.
  window->resize(window->getWidth() + 120, window->getHeight() + 40);
  showTriangle();
  window->getSceneTree()->recalc();
  ASSERT_TRUE(catchUp());
  EXPECT_EQ(widths(), dragged);
  quit();

  start();
  showTriangle();
  EXPECT_EQ(widths(), dragged);
}
