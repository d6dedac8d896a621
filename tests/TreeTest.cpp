/*
 * Shows small scenes in the editor window and checks the rows of its scene tree against the graph
 * they stand for. A test builds nodes in memory, or loads a sample file, and hands them to the
 * window's document, which rebuilds the tree. The helpers then flatten the rows, either to
 * indented text that shows labels, depth and expansion or to a list of items whose data pointers
 * are compared with the nodes. Both walks go depth first, parent before children, so line and list
 * positions agree. Further tests check which row is selected after a rebuild and after a mouse
 * click.
 */
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osg/PositionAttitudeTransform>
#include <osg/Switch>
#include <sstream>

#include "SampleScenes.h"
#include "WidgetGestures.h"
#include "WindowFixture.h"
#include "tree/SceneTree.h"

using namespace FX;

namespace treescene {

// A group subclass in a namespace of its own, listed like its base.
class Marker : public osg::Group {};

// Neither this class nor Marker overrides className(), which therefore still answers "Group" for
// them. The labels expected below, such as "treescene::Tagged<int>", must come from the real type
// of the object.
template <class T>
class Tagged : public osg::Group {};

// A drawable that is not a geometry (a shape drawable is one nowadays).
class Sketch : public osg::Drawable {
public:
  // META_Object implements cloneType() with the default constructor and clone() with the copying
  // one, so both have to exist.
  Sketch() {}
  Sketch(const Sketch& other, const osg::CopyOp& copyop) : osg::Drawable(other, copyop) {}
  META_Object(treescene, Sketch)
};

}

namespace {

// One line per item: indentation by depth, the item text with its tab
// shown as " | ", then "+" when expanded and "x" when disabled.
void describeItems(const FXFoldingItem* item, int depth, std::ostringstream& out) {
  // The loop takes the siblings and the recursion takes the children. A row without children
  // passes a null item down, which ends the recursion without output. Rows below a collapsed item
  // are printed as well.
  for (; item; item = item->getNext()) {
    std::string text = item->getText().text();
    const std::string::size_type tab = text.find('\t');
    if (tab != std::string::npos) text.replace(tab, 1, " | ");
    out << std::string(2 * depth, ' ') << text << (item->isExpanded() ? " +" : "") << (item->isEnabled() ? "" : " x")
        << "\n";
    describeItems(item->getFirst(), depth + 1, out);
  }
}

std::string describeTree(const FXFoldingList* tree) {
  std::ostringstream out;
  describeItems(tree->getFirstItem(), 0, out);
  return out.str();
}

// Appends to the list without clearing it, in the same order as describeItems prints, so that
// entry i belongs to line i of the text.
void collectItems(FXFoldingItem* item, std::vector<FXFoldingItem*>& items) {
  for (; item; item = item->getNext()) {
    items.push_back(item);
    collectItems(item->getFirst(), items);
  }
}

// The returned reference keeps a freshly allocated node alive until the end of the full
// expression, by which time addChild has taken a reference of its own.
osg::ref_ptr<osg::Node> named(osg::Node* node, const std::string& name) {
  node->setName(name);
  return node;
}

}

class Tree : public WindowFixture {
protected:
  ViewerFoldingList* tree() const { return window->getSceneTree(); }

  // The tree of a scene as a load builds it.
  void show(osg::Node* scene) {
    window->getDocument()->newScene(scene);
  }

  std::vector<FXFoldingItem*> items() const {
    std::vector<FXFoldingItem*> all;
    collectItems(tree()->getFirstItem(), all);
    return all;
  }
};

// Without a loaded scene there is one row, for the document's root. It has no "+", as it is not
// expanded.
TEST_F(Tree, StartsWithTheSelectedRootGroup) {
  EXPECT_EQ(describeTree(tree()), "Root | osg::Group\n");
  FXFoldingItem* top = tree()->getFirstItem();
  EXPECT_TRUE(top->isSelected());
  EXPECT_EQ(window->getSceneTree()->getSelectedItem(), top);
  EXPECT_EQ(tree()->getItemData(top), window->getDocument()->getRoot());
}

TEST_F(Tree, ListsEveryNodeDrawableAndPrimitiveSetWithItsLabel) {
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  scene->setName("scene");
  scene->addChild(named(new osg::Group, "empty"));

  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->setName("geode");
  osg::ref_ptr<osg::Geometry> geometry = makeGeometry("triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // makeGeometry has already added the TRIANGLES set. These two add another class of set and a
  // mode without a name in the tree: mode 10 is expected to read UNKNOWN.
  geometry->addPrimitiveSet(new osg::DrawElementsUShort(GL_POINTS));
  geometry->addPrimitiveSet(new osg::DrawArrays(10, 0, 0));
  geode->addDrawable(geometry.get());
  geode->addDrawable(new treescene::Sketch);
  scene->addChild(geode.get());

  osg::ref_ptr<osg::Node> shared = named(new osg::Node, "shared leaf");
  // This transform gets two parents, the switch and the plain transform, so it is listed twice
  // with the mark "[2 parents]". Its leaf has only one parent and carries no mark, though it too
  // appears twice.
  osg::ref_ptr<osg::MatrixTransform> sharedTransform = new osg::MatrixTransform;
  sharedTransform->addChild(shared.get());
  osg::ref_ptr<osg::Switch> switchNode = new osg::Switch;
  switchNode->setName("switch");
  switchNode->addChild(sharedTransform.get(), true);
  switchNode->addChild(named(new osg::Node, "off"), false);
  scene->addChild(switchNode.get());

  osg::ref_ptr<osg::PositionAttitudeTransform> transform = new osg::PositionAttitudeTransform;
  transform->setName("transform");
  transform->addChild(sharedTransform.get());
  scene->addChild(transform.get());
  scene->addChild(named(new treescene::Marker, "marker"));
  scene->addChild(new treescene::Tagged<int>);

  show(scene.get());
  // Groups, geodes and transforms start expanded even when empty, while the geometry starts
  // collapsed. The switch's false value shows as "[off]" on the child's row.
  EXPECT_EQ(describeTree(tree()),
            "scene | osg::Group +\n"
            "  empty | osg::Group +\n"
            "  geode | osg::Geode +\n"
            "    triangle | osg::Geometry\n"
            "      TRIANGLES | osg::DrawArrays\n"
            "      POINTS | osg::DrawElementsUShort\n"
            "      UNKNOWN | osg::DrawArrays\n"
            "    <anonymous> | treescene::Sketch\n"
            "  switch | osg::Switch +\n"
            "    <anonymous> | osg::MatrixTransform [2 parents] +\n"
            "      shared leaf | osg::Node\n"
            "    off | osg::Node [off]\n"
            "  transform | osg::PositionAttitudeTransform +\n"
            "    <anonymous> | osg::MatrixTransform [2 parents] +\n"
            "      shared leaf | osg::Node\n"
            "  marker | treescene::Marker +\n"
            "  <anonymous> | treescene::Tagged<int> +\n");

  // Every item's data is the object it shows; the shared subtree's items
  // point at the same objects under both parents.
  const std::vector<osg::Object*> expected = {
      scene.get(), scene->getChild(0), geode.get(), geometry.get(), geometry->getPrimitiveSet(0),
      geometry->getPrimitiveSet(1), geometry->getPrimitiveSet(2), geode->getDrawable(1), switchNode.get(),
      sharedTransform.get(), shared.get(), switchNode->getChild(1), transform.get(), sharedTransform.get(),
      shared.get(), scene->getChild(4), scene->getChild(5)};
  const std::vector<FXFoldingItem*> all = items();
  // An assertion and not an expectation, because the loop indexes both lists by the same i. Here
  // both hold 17 entries.
  ASSERT_EQ(all.size(), expected.size());
  for (size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(all[i]->getText().text());
    EXPECT_EQ(tree()->getItemData(all[i]), expected[i]);
  }
}

TEST_F(Tree, TheTopItemOfARebuiltTreeIsSelectedAndShown) {
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  scene->setName("new top");
  scene->addChild(named(new osg::Group, "child"));
  show(scene.get());
  FXFoldingItem* top = tree()->getFirstItem();
  EXPECT_EQ(window->getSceneTree()->getSelectedItem(), top);
  EXPECT_TRUE(top->isSelected());
  EXPECT_EQ(tree()->getItemData(top), scene.get());
  EXPECT_EQ(tree()->getNumItems(), 1);  // one top-level item, the old root is gone
}

// The Edit menu deletes a primitive set, and the panels show its
// geometry's state: its row is selected by a click, as by the keys.
TEST_F(Tree, AClickOnAPrimitiveSetSelectsIt) {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  // The temporary reference from makeGeometry lives until the statement ends, after the geode has
  // taken its own.
  geode->addDrawable(makeGeometry("g", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}).get());
  show(geode.get());
  FXFoldingItem* geometryItem = tree()->getFirstItem()->getFirst();
  FXFoldingItem* setItem = geometryItem->getFirst();
  ASSERT_NE(setItem, nullptr);
  EXPECT_FALSE(geometryItem->isExpanded());
  // Geometry rows start collapsed, which hides the primitive set's row. It has to be opened before
  // a click can land on it.
  tree()->expandTree(geometryItem, FALSE);

  // Clicking the geometry first moves the selection off the top row, so the second click has to
  // move it again from parent to child.
  ASSERT_TRUE(clickTreeRow(tree(), geometryItem));
  EXPECT_EQ(window->getSceneTree()->getSelectedItem(), geometryItem);
  ASSERT_TRUE(clickTreeRow(tree(), setItem));
  EXPECT_TRUE(setItem->isSelected());
  EXPECT_EQ(window->getSceneTree()->getSelectedItem(), setItem);
}

TEST_F(Tree, LoadingASceneFileRebuildsTheTree) {
  const std::string path = sharedScene("glider.osg");
  // An empty path means that there is no sample to load, and the test is skipped instead of
  // failed.
  if (path.empty()) GTEST_SKIP();
  ASSERT_TRUE(window->loadScene(path.c_str()));
  FXFoldingItem* top = tree()->getFirstItem();
  EXPECT_EQ(tree()->getItemData(top), window->getDocument()->getRoot());
  EXPECT_EQ(window->getSceneTree()->getSelectedItem(), top);
  EXPECT_EQ(top->getText(), SceneTree::itemLabel(window->getDocument()->getRoot()));
  EXPECT_EQ(top->getNext(), nullptr);
  EXPECT_NE(top->getFirst(), nullptr);
}
