#include <cmath>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osgViewer/View>

#include "RowNames.h"
#include "PanelsProbe.h"
#include "SampleScenes.h"
#include "SharedLevels.h"
#include "TestApp.h"
#include "ViewerWindowProbe.h"
#include "WidgetGestures.h"
#include "WindowFixture.h"
#include "tree/SceneTree.h"

using namespace FX;

namespace {

typedef ViewerWindowProbe Probe;

int madeRows(const FXFoldingItem* item) {
  int count = 0;
  for (; item; item = item->getNext()) count += 1 + madeRows(item->getFirst());
  return count;
}


std::string levelsDownTo(int last) {
  std::string path;
  for (int i = 0; i <= last; ++i) path += (i ? "/level " : "level ") + std::to_string(i);
  return path;
}

}

class LazyTree : public WindowFixture {
protected:
  SceneTree* tree() const { return window->getSceneTree(); }
  FXTextField* findField() const { return Probe::findField(window); }

  // Rows whose rows below are not made must show that they have some, and
  // must be closed: an open row shows everything below it.
  void expectUnmadeRowsClosedWithExpanders() {
    int unmade = 0;
    for (FXFoldingItem* row = tree()->getFirstItem(); row; row = row->getBelow()) {
      if (!tree()->hasUnmadeRows(row)) continue;
      ++unmade;
      EXPECT_FALSE(row->isExpanded()) << rowPath(row);
      EXPECT_TRUE(row->hasItems()) << rowPath(row);
    }
    EXPECT_GT(unmade, 0) << "the listing made every row";
  }
};

// The file holds 22 objects; listed whole it would be over six million
// rows. The canvas is left out: drawing a million triangles is no part of
// what the tree does.
class SharedLevels : public LazyTree {
protected:
  static const int LEVELS = 20;

  void SetUp() override {
    LazyTree::SetUp();
    while (canvas()->getNumViews() != 0) window->removeView(0);
    const std::string path = writeScene(*makeSharedLevels(LEVELS), testHome(), "shared-20.osgt");
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(window->loadScene(path.c_str()));
    ASSERT_TRUE(catchUp());
  }
};

TEST_F(SharedLevels, LoadsWithTheFirstRowsOfAFullListingAndNoMore) {
  EXPECT_LE(madeRows(tree()->getFirstItem()), SceneTree::LISTED_ROWS + 2);
  expectUnmadeRowsClosedWithExpanders();

  // The first path down is listed as a full listing lists it: every group
  // open, the triangle's geometry closed with its primitive set below.
  FXFoldingItem* row = tree()->getFirstItem();
  for (int i = 0; i < LEVELS; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(rowName(row), "level " + std::to_string(i));
    EXPECT_TRUE(row->isExpanded());
    ASSERT_NE(row->getFirst(), nullptr);
    ASSERT_NE(row->getFirst()->getNext(), nullptr) << "the next level is listed twice";
    EXPECT_EQ(tree()->objectOf(row->getFirst()), tree()->objectOf(row->getFirst()->getNext()));
    row = row->getFirst();
  }
  EXPECT_EQ(row->getText(), "<anonymous>\tosg::Geode [2 parents]");
  EXPECT_TRUE(row->isExpanded());
  FXFoldingItem* geometry = row->getFirst();
  ASSERT_NE(geometry, nullptr);
  EXPECT_FALSE(geometry->isExpanded());
  ASSERT_NE(geometry->getFirst(), nullptr);
  EXPECT_EQ(geometry->getFirst()->getText(), "TRIANGLES\tosg::DrawArrays");
}

TEST_F(SharedLevels, OpeningARowMakesTheRowsBelowItOnly) {
  FXFoldingItem* secondLevelOne = tree()->getFirstItem()->getFirst()->getNext();
  ASSERT_TRUE(tree()->hasUnmadeRows(secondLevelOne));
  const int before = madeRows(tree()->getFirstItem());

  // As a click on its expander opens it.
  tree()->expandTree(secondLevelOne, TRUE);
  EXPECT_TRUE(secondLevelOne->isExpanded());
  EXPECT_EQ(madeRows(tree()->getFirstItem()), before + 2);
  for (FXFoldingItem* child = secondLevelOne->getFirst(); child; child = child->getNext()) {
    EXPECT_EQ(rowName(child), "level 2");
    EXPECT_TRUE(tree()->hasUnmadeRows(child));
    EXPECT_TRUE(child->hasItems());
  }
  // Closed and opened again, it keeps the rows it has.
  tree()->collapseTree(secondLevelOne, TRUE);
  tree()->expandTree(secondLevelOne, TRUE);
  EXPECT_EQ(madeRows(tree()->getFirstItem()), before + 2);
}

TEST_F(SharedLevels, FindReachesADeepRowAndOpensThePathToIt) {
  // The search starts after the second "level 1", none of whose rows
  // below are made: the first match lies twenty rows below it.
  FXFoldingItem* secondLevelOne = tree()->getFirstItem()->getFirst()->getNext();
  ASSERT_TRUE(clickTreeRow(tree(), secondLevelOne));
  ASSERT_EQ(tree()->getSelectedItem(), secondLevelOne);
  const int before = madeRows(tree()->getFirstItem());

  findField()->setText("LEVEL 19", TRUE);
  ASSERT_TRUE(catchUp());
  FXFoldingItem* found = tree()->getSelectedItem();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(rowPath(found), levelsDownTo(19));
  FXFoldingItem* above = found;
  while (above->getParent() && above->getParent() != tree()->getFirstItem()) above = above->getParent();
  EXPECT_EQ(above, secondLevelOne) << "the match is not the first one after the row the search started from";
  for (above = found->getParent(); above; above = above->getParent()) EXPECT_TRUE(above->isExpanded());
  EXPECT_EQ(PanelsProbe::nodeNameField(window)->getText(), "level 19");
  // Only the rows on the way were made: two for each level passed.
  EXPECT_EQ(madeRows(tree()->getFirstItem()), before + 2 * 18);

  // Return: the next match is the other "level 19" of the same "level 18".
  pressReturn(findField());
  ASSERT_TRUE(catchUp());
  EXPECT_EQ(tree()->getSelectedItem(), found->getNext());

  // A name that is nowhere selects nothing new and shows so.
  const FXColor normal = findField()->getBackColor();
  findField()->setText("level 20", TRUE);
  ASSERT_TRUE(catchUp());
  EXPECT_EQ(tree()->getSelectedItem(), found->getNext());
  EXPECT_NE(findField()->getBackColor(), normal);
}

// A crowd of rows fills the listing, so that the row of the transform
// after it is made closed and without its rows below; a click on its
// square in the view must make and open them.
class PickBeyondTheListing : public LazyTree {
protected:
  osg::ref_ptr<osg::Group> scene = new osg::Group;

  void SetUp() override {
    LazyTree::SetUp();
    scene->setName("scene");
    osg::ref_ptr<osg::Group> crowd = new osg::Group;
    crowd->setName("crowd");
    osg::ref_ptr<osg::Node> face = new osg::Node;
    face->setName("face");
    for (int i = 0; i < SceneTree::LISTED_ROWS; ++i) crowd->addChild(face.get());
    osg::ref_ptr<osg::MatrixTransform> shift = new osg::MatrixTransform(osg::Matrixd::translate(2, 0, 0));
    shift->setName("shift");
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->setName("holder");
    geode->addDrawable(
        makeGeometry("square", {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}).get());
    shift->addChild(geode.get());
    scene->addChild(crowd.get());
    scene->addChild(shift.get());
    window->getDocument()->newScene(scene.get());
    osgViewer::View* view = canvas()->getView(0);
    view->getCameraManipulator()->setByMatrix(
        osg::Matrixd::inverse(osg::Matrixd::lookAt(osg::Vec3d(2, 0, 10), osg::Vec3d(2, 0, 0), osg::Vec3d(0, 1, 0))));
    renderSomeFrames();
  }
};

TEST_F(PickBeyondTheListing, APickMakesAndOpensThePathToThePickedRow) {
  FXFoldingItem* shiftRow = tree()->getFirstItem()->getFirst()->getNext();
  ASSERT_NE(shiftRow, nullptr);
  ASSERT_EQ(rowName(shiftRow), "shift");
  ASSERT_TRUE(tree()->hasUnmadeRows(shiftRow));
  expectUnmadeRowsClosedWithExpanders();

  const FXint x = canvas()->getWidth() / 2, y = canvas()->getHeight() / 2;
  mouse(SEL_LEFTBUTTONPRESS, x, y);
  mouse(SEL_LEFTBUTTONRELEASE, x, y);
  ASSERT_TRUE(catchUp());
  FXFoldingItem* picked = tree()->getSelectedItem();
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(rowPath(picked), "scene/shift/holder/square");
  for (FXFoldingItem* above = picked->getParent(); above; above = above->getParent())
    EXPECT_TRUE(above->isExpanded()) << rowPath(above);
  EXPECT_EQ(PanelsProbe::geometryNameField(window)->getText(), "square");
}
