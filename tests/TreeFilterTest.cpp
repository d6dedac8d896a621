#include <osg/Geode>
#include <osg/MatrixTransform>

#include "RowNames.h"
#include "SampleScenes.h"
#include "SharedLevels.h"
#include "TestApp.h"
#include "ViewerWindowProbe.h"
#include "WidgetGestures.h"
#include "WindowFixture.h"
#include "document/EditHistory.h"
#include "document/SceneDocument.h"
#include "editing/SceneEdits.h"
#include "tree/SceneTree.h"

using namespace FX;

namespace {

typedef ViewerWindowProbe Probe;


// Every made row, by its path, in the tree's order; an open row ends in
// "+" when it has rows below.
std::vector<std::string> rowsOf(const FXFoldingList& tree) {
  std::vector<std::string> rows;
  for (FXFoldingItem* row = tree.getFirstItem(); row; row = row->getBelow())
    rows.push_back(rowPath(row) + (row->isExpanded() && row->getFirst() ? "+" : ""));
  return rows;
}

// A key pressed in a widget as the toolkit delivers it.
void press(FXWindow* widget, FXuint code, const char* text = "") {
  FXEvent event = FXEvent();
  event.type = SEL_KEYPRESS;
  event.code = code;
  event.text = text;
  widget->handle(widget, FXSEL(SEL_KEYPRESS, 0), &event);
  event.type = SEL_KEYRELEASE;
  widget->handle(widget, FXSEL(SEL_KEYRELEASE, 0), &event);
}

// Each character typed as its own key, as a user types.
void type(FXTextField* field, const std::string& text) {
  for (char c : text) press(field, static_cast<unsigned char>(c), std::string(1, c).c_str());
}

osg::ref_ptr<osg::Geode> namedGeode(const std::string& name, const std::string& mesh) {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->setName(name);
  geode->addDrawable(makeGeometry(mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}).get());
  return geode;
}

}

// scene
//   lamp (a matrix transform) / bulb (a geode) / glass (its geometry)
//   shelf / box (a geode under three parents) / mesh
//   shelf / lid / box
//   box
class TreeFilter : public WindowFixture {
protected:
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  osg::ref_ptr<osg::MatrixTransform> lamp = new osg::MatrixTransform;
  osg::ref_ptr<osg::Group> shelf = new osg::Group;
  osg::ref_ptr<osg::Group> lid = new osg::Group;
  osg::ref_ptr<osg::Geode> box = namedGeode("box", "mesh");

  void SetUp() override {
    WindowFixture::SetUp();
    scene->setName("scene");
    lamp->setName("lamp");
    shelf->setName("shelf");
    lid->setName("lid");
    lamp->addChild(namedGeode("bulb", "glass").get());
    shelf->addChild(box.get());
    shelf->addChild(lid.get());
    lid->addChild(box.get());
    scene->addChild(lamp.get());
    scene->addChild(shelf.get());
    scene->addChild(box.get());
    window->getDocument()->newScene(scene.get());
    ASSERT_TRUE(catchUp());
  }

  SceneTree* tree() const { return window->getSceneTree(); }
  FXTextField* field() const { return Probe::findField(window); }
  bool fieldShowsNoMatch() const { return field()->getBackColor() != window->getApp()->getBackColor(); }

  std::string selectedPath() const {
    return tree()->getSelectedItem() ? rowPath(tree()->getSelectedItem()) : "";
  }

  void escape() {
    press(field(), KEY_Escape);
    ASSERT_TRUE(catchUp());
  }

  // The rows the filter shows now, which must be those that the same text
  // shows when typed afresh.
  void expectRowsOfAFreshFilter(const std::vector<std::string>& expected) {
    const std::vector<std::string> shown = rowsOf(*tree());
    EXPECT_EQ(shown, expected);
    const FXString text = field()->getText();
    tree()->clearFilter();
    tree()->filterRows(text);
    EXPECT_EQ(rowsOf(*tree()), shown) << "the rows after the edit are not those of the filter";
  }
};

TEST_F(TreeFilter, TypingShowsTheMatchesAndThePathsToThem) {
  const struct {
    const char* text;
    std::vector<std::string> rows;
    const char* selected;
  } cases[] = {
      {"bulb", {"scene+", "scene/lamp+", "scene/lamp/bulb"}, "scene/lamp/bulb"},
      {"BOX",
       {"scene+", "scene/shelf+", "scene/shelf/box", "scene/shelf/lid+", "scene/shelf/lid/box", "scene/box"},
       "scene/shelf/box"},
      {"mesh",
       {"scene+", "scene/shelf+", "scene/shelf/box+", "scene/shelf/box/mesh", "scene/shelf/lid+",
        "scene/shelf/lid/box+", "scene/shelf/lid/box/mesh", "scene/box+", "scene/box/mesh"},
       "scene/shelf/box/mesh"},
      {"type:MatrixTransform", {"scene+", "scene/lamp"}, "scene/lamp"},
      {"type:geode",
       {"scene+", "scene/lamp+", "scene/lamp/bulb", "scene/shelf+", "scene/shelf/box", "scene/shelf/lid+",
        "scene/shelf/lid/box", "scene/box"},
       "scene/lamp/bulb"},
      {"type:osg::Geometry",
       {"scene+", "scene/lamp+", "scene/lamp/bulb+", "scene/lamp/bulb/glass", "scene/shelf+", "scene/shelf/box+",
        "scene/shelf/box/mesh", "scene/shelf/lid+", "scene/shelf/lid/box+", "scene/shelf/lid/box/mesh",
        "scene/box+", "scene/box/mesh"},
       "scene/lamp/bulb/glass"},
      {"triangles", {"scene"}, NULL},  // a primitive set's mode is no name
      {"type:Switch", {"scene"}, NULL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    tree()->selectRow(tree()->getFirstItem());
    type(field(), c.text);
    ASSERT_TRUE(catchUp());
    EXPECT_EQ(rowsOf(*tree()), c.rows);
    EXPECT_EQ(selectedPath(), c.selected ? c.selected : "scene");
    EXPECT_EQ(fieldShowsNoMatch(), c.selected == NULL);
    escape();
    EXPECT_EQ(field()->getText(), "");
  }
}

TEST_F(TreeFilter, EachKeyNarrowsAndReturnGoesToTheNextMatch) {
  type(field(), "b");
  ASSERT_TRUE(catchUp());
  EXPECT_EQ(selectedPath(), "scene/lamp/bulb");
  type(field(), "o");
  ASSERT_TRUE(catchUp());
  EXPECT_EQ(rowsOf(*tree()), (std::vector<std::string>{"scene+", "scene/shelf+", "scene/shelf/box", "scene/shelf/lid+",
                                                        "scene/shelf/lid/box", "scene/box"}));
  const char* const next[] = {"scene/shelf/lid/box", "scene/box", "scene/shelf/box"};
  for (const char* expected : next) {
    pressReturn(field());
    ASSERT_TRUE(catchUp());
    EXPECT_EQ(selectedPath(), expected);
  }
  // A key taken back widens the filter again, the selection kept.
  press(field(), KEY_BackSpace);
  ASSERT_TRUE(catchUp());
  EXPECT_EQ(field()->getText(), "b");
  EXPECT_EQ(rowsOf(*tree()).size(), 8u);
  EXPECT_EQ(selectedPath(), "scene/shelf/box");
}

TEST_F(TreeFilter, EscapeShowsTheTreeAsItWasWithTheRowChosenInTheFilter) {
  FXFoldingItem* shelfRow = tree()->getFirstItem()->getFirst()->getNext();
  ASSERT_EQ(rowName(shelfRow), "shelf");
  tree()->collapseTree(shelfRow, FALSE);
  tree()->collapseTree(tree()->getFirstItem()->getFirst()->getFirst(), FALSE);  // bulb
  const std::vector<std::string> before = rowsOf(*tree());

  type(field(), "glass");
  ASSERT_TRUE(catchUp());
  EXPECT_EQ(selectedPath(), "scene/lamp/bulb/glass");
  escape();
  EXPECT_FALSE(tree()->isFiltered());
  EXPECT_EQ(selectedPath(), "scene/lamp/bulb/glass");
  std::vector<std::string> expected = before;
  // The way to the chosen row is opened; the rest is as it was.
  expected[2] = "scene/lamp/bulb+";
  EXPECT_EQ(rowsOf(*tree()), expected);

  // A text that matches nothing leaves the top row selected, and Escape
  // brings back the row chosen before.
  type(field(), "zzz");
  ASSERT_TRUE(catchUp());
  EXPECT_EQ(selectedPath(), "scene");
  escape();
  EXPECT_EQ(selectedPath(), "scene/lamp/bulb/glass");
}

TEST_F(TreeFilter, EditsWhileFilteredLeaveTheRowsOfTheFilter) {
  const std::vector<std::string> unfiltered = rowsOf(*tree());
  type(field(), "box");
  ASSERT_TRUE(catchUp());
  ASSERT_EQ(selectedPath(), "scene/shelf/box");
  EditHistory& history = window->getDocument()->getHistory();

  // Deleting one place of the shared box leaves the two others.
  window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_DELETE), NULL);
  ASSERT_TRUE(catchUp());
  expectRowsOfAFreshFilter({"scene+", "scene/shelf+", "scene/shelf/lid+", "scene/shelf/lid/box", "scene/box"});
  EXPECT_NE(selectedPath(), "");
  history.undo();
  ASSERT_TRUE(catchUp());
  expectRowsOfAFreshFilter(
      {"scene+", "scene/shelf+", "scene/shelf/box", "scene/shelf/lid+", "scene/shelf/lid/box", "scene/box"});

  // A rename that makes a row match brings it and its way in; one that
  // ends a match takes it out.
  tree()->selectRow(tree()->getFirstItem());
  SceneEdits(*window->getDocument()).rename(lamp.get(), "lampbox");
  ASSERT_TRUE(catchUp());
  expectRowsOfAFreshFilter({"scene+", "scene/lampbox", "scene/shelf+", "scene/shelf/box", "scene/shelf/lid+",
                            "scene/shelf/lid/box", "scene/box"});
  history.undo();
  ASSERT_TRUE(catchUp());
  expectRowsOfAFreshFilter(
      {"scene+", "scene/shelf+", "scene/shelf/box", "scene/shelf/lid+", "scene/shelf/lid/box", "scene/box"});

  // Undone, the edits leave the tree as it was before the filter.
  escape();
  EXPECT_EQ(rowsOf(*tree()), unfiltered);
}

namespace {

int madeRows(const FXFoldingItem* row) {
  int count = 0;
  for (; row; row = row->getNext()) count += 1 + madeRows(row->getFirst());
  return count;
}

}

// Twenty levels, each holding the next twice: 2^20 paths to the bottom
// geode. The filter makes the rows of its matches as lazily as the
// listing makes the others.
class DeepTreeFilter : public WindowFixture {
protected:
  static const int LEVELS = 20;

  void SetUp() override {
    WindowFixture::SetUp();
    while (canvas()->getNumViews() != 0) window->removeView(0);
    window->getDocument()->newScene(makeSharedLevels(LEVELS).get());
    ASSERT_TRUE(catchUp());
  }

  SceneTree* tree() const { return window->getSceneTree(); }
};

TEST_F(DeepTreeFilter, MakesTheRowsOfTheMatchesOnlyAsTheyAreNeeded) {
  const struct {
    const char* text;
    const char* leaf;   // the class of the first match's object
    size_t depth;       // and the number of rows down to it
  } cases[] = {
      {"level 19", "Group", 20},
      {"type:Geode", "Geode", 21},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    type(Probe::findField(window), c.text);
    ASSERT_TRUE(catchUp());
    FXFoldingItem* found = tree()->getSelectedItem();
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(tree()->objectOf(found)->className(), c.leaf);
    EXPECT_EQ(tree()->pathOf(found).size(), c.depth);
    for (FXFoldingItem* above = found->getParent(); above; above = above->getParent()) EXPECT_TRUE(above->isExpanded());
    EXPECT_EQ(found->getFirst(), nullptr) << "rows below a match that nothing below matches";
    EXPECT_LE(madeRows(tree()->getFirstItem()), SceneTree::LISTED_ROWS + 2);

    // A closed row of the filter makes its own matches when opened, and
    // only those: no primitive set, no geometry of a geode matched by type.
    FXFoldingItem* closed;
    for (closed = tree()->getFirstItem(); closed && !tree()->hasUnmadeRows(closed); closed = closed->getBelow()) {}
    ASSERT_NE(closed, nullptr) << "the filter made every row";
    tree()->expandTree(closed, FALSE);
    for (FXFoldingItem* below = closed->getFirst(); below; below = below->getNext())
      EXPECT_TRUE(std::string(tree()->objectOf(below)->className()) == "Group" ||
                  std::string(tree()->objectOf(below)->className()) == "Geode")
          << below->getText().text();
    press(Probe::findField(window), KEY_Escape);
    ASSERT_TRUE(catchUp());
  }
}
