#include <osg/Geode>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osg/Texture2D>

#include "PanelsProbe.h"
#include "SampleScenes.h"
#include "ViewerWindowProbe.h"
#include "WindowFixture.h"
#include "tree/SceneTree.h"

using namespace FX;

namespace {

typedef ViewerWindowProbe Probe;

// Room around a column's text that the list itself keeps free.
const FXint COLUMN_PADDING = 12;

FXFoldingItem* rowTitled(FXFoldingList* list, const std::string& title) {
  for (FXFoldingItem* item = list->getFirstItem(); item; item = item->getNext())
    if (std::string(item->getText().text()).find(title) == 0) return item;
  return NULL;
}

// The whole row is in the list's window as it is scrolled now.
bool rowOnScreen(FXFoldingList* list, FXFoldingItem* item) {
  const FXint bottom = list->getHeight() - (list->horizontalScrollBar()->shown() ? list->horizontalScrollBar()->getHeight() : 0);
  for (FXint y = 0; y < bottom; ++y)
    if (list->getItemAt(4, y) == item) return y + item->getHeight(list) <= bottom;
  return false;
}

FXint visibleRows(FXFoldingList* list) {
  FXFoldingItem* first = list->getFirstItem();
  return first ? list->getViewportHeight() / first->getHeight(list) : 0;
}

FXint columnsWidth(FXFoldingList* list) {
  FXint width = 0;
  for (FXint k = 0; k < list->getNumHeaders(); ++k) width += list->getHeaderSize(k);
  return width;
}

}

// The right column beside the canvas at the sizes users give the window.
class Layout : public WindowFixture {
protected:
  SceneTree* tree() const { return window->getSceneTree(); }
  StatePanel* statePanel() const { return Probe::statePanel(window); }
  FXWindow* rightColumn() const { return statePanel()->getParent(); }

  void resizeTo(FXint width, FXint height) {
    window->resize(width, height);
    ASSERT_TRUE(runUntil("the window to take its size", [&] { return window->getHeight() == height; }));
    ASSERT_TRUE(catchUp());
  }

  void select(const osg::Object* object) {
    FXFoldingItem* row = tree()->rowShowing(object);
    ASSERT_NE(row, nullptr);
    tree()->selectRow(row);
    ASSERT_TRUE(catchUp());
  }
};

// With the cow's geometry selected in a 1280 x 1000 window, its whole own
// state is on screen without scrolling, the texture's file whole in its
// row; the vertex table and the tree show more than a handful of rows.
TEST_F(Layout, TheCowsGeometryShowsItsWholeStateInATallWindow) {
  const std::string cow = sharedScene("cow.osg");
  if (cow.empty()) GTEST_SKIP() << "the shared sample scenes are missing";
  ASSERT_NO_FATAL_FAILURE(resizeTo(1280, 1000));
  ASSERT_TRUE(window->loadScene(cow.c_str()));
  osg::Group* top = window->getDocument()->getRoot()->asGroup();
  ASSERT_NE(top, nullptr);
  osg::Geode* geode = top->getChild(0)->asGeode();
  ASSERT_NE(geode, nullptr);
  ASSERT_NO_FATAL_FAILURE(select(geode->getDrawable(0)));

  FXFoldingList* own = statePanel()->getOwnList();
  EXPECT_EQ(own->getYPosition(), 0);
  for (FXFoldingItem* item = own->getFirstItem(); item; item = item->getNext())
    EXPECT_TRUE(rowOnScreen(own, item)) << item->getText().text();
  FXFoldingItem* material = rowTitled(own, "osg::Material\t");
  ASSERT_NE(material, nullptr);
  EXPECT_TRUE(rowOnScreen(own, material));
  FXFoldingItem* texture = rowTitled(own, "Unit 0 osg::Texture2D\t");
  ASSERT_NE(texture, nullptr);
  const FXString file = texture->getText().section('\t', 1);
  EXPECT_EQ(file.find("reflect.rgb"), 0) << file.text();
  EXPECT_GE(own->getHeaderSize(1), own->getFont()->getTextWidth(file) + COLUMN_PADDING) << "the file's name is cut";

  FXTable* vertices = PanelsProbe::vertexTable(window);
  EXPECT_GE(vertices->getViewportHeight() / vertices->getDefRowHeight(), 7);
  EXPECT_GE(visibleRows(tree()), 10);
}

// At the size the window opens with, a matrix that is no product of parts
// shows the reason below its fields whole.
TEST_F(Layout, TheReasonOfAShearedMatrixIsInTheVisiblePartOfItsPanel) {
  osg::Matrixd shear;
  shear(1, 0) = 0.5;
  osg::ref_ptr<osg::MatrixTransform> sheared = new osg::MatrixTransform(shear);
  window->getDocument()->newScene(sheared.get());
  ASSERT_NO_FATAL_FAILURE(select(sheared.get()));
  FXLabel* reason = PanelsProbe::matrixReason(window);
  ASSERT_NE(reason->getText().find("shears"), -1) << reason->getText().text();
  FXSwitcher* panels = PanelsProbe::propertySwitcher(window);
  FXint x = 0, y = 0;
  reason->getParent()->translateCoordinatesTo(x, y, panels, reason->getX(), reason->getY());
  EXPECT_GE(reason->getHeight(), reason->getDefaultHeight());
  EXPECT_LE(y + reason->getHeight(), panels->getHeight()) << "the reason is below the panel's visible part";
}

// The own list fills the panel's width: its names are never cut, and its
// values take what the panel gains when the column is dragged wider.
TEST_F(Layout, TheStateColumnsWidenWithThePanel) {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  osg::StateSet* state = geode->getOrCreateStateSet();
  state->setMode(GL_LIGHTING, osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE);
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->allocateImage(4, 4, 1, GL_RGB, GL_UNSIGNED_BYTE);
  image->setFileName("a-texture-with-a-rather-long-file-name.png");
  state->setTextureAttributeAndModes(0, new osg::Texture2D(image.get()), osg::StateAttribute::ON);
  window->getDocument()->newScene(geode.get());
  ASSERT_NO_FATAL_FAILURE(select(geode.get()));

  FXFoldingList* own = statePanel()->getOwnList();
  FXFoldingItem* mode = rowTitled(own, "Unit 0 GL_TEXTURE_2D\t");
  ASSERT_NE(mode, nullptr) << "the mode's value is in the value column";
  EXPECT_EQ(mode->getText().section('\t', 1), "on");
  EXPECT_GE(own->getHeaderSize(0), own->getFont()->getTextWidth("Unit 0 GL_TEXTURE_2D") + COLUMN_PADDING);
  EXPECT_EQ(columnsWidth(own), own->getViewportWidth());

  const FXint state0 = own->getHeaderSize(0), value0 = own->getHeaderSize(1);
  rightColumn()->setWidth(rightColumn()->getWidth() + 200);
  ASSERT_TRUE(catchUp());
  EXPECT_EQ(own->getHeaderSize(0), state0);
  EXPECT_EQ(own->getHeaderSize(1), value0 + 200);
  EXPECT_EQ(columnsWidth(own), own->getViewportWidth());
  FXFoldingItem* texture = rowTitled(own, "Unit 0 osg::Texture2D\t");
  ASSERT_NE(texture, nullptr);
  EXPECT_GE(own->getHeaderSize(1), own->getFont()->getTextWidth(texture->getText().section('\t', 1)) + COLUMN_PADDING);
}
