/*
 * Builds small scene objects in memory and compares the text shown for them: the type name, the
 * files a node loads, the OpenGL name of a primitive mode and the object's own name. The functions
 * are called directly, without a document or a window. itemLabel and primitiveSetLabel join two
 * such parts with a tab, and displayName cuts a name that is too long.
 */
#include <gtest/gtest.h>
#include <osg/Group>
#include <osg/MatrixTransform>
#include <osg/PagedLOD>
#include <osg/ProxyNode>
#include <osg/PrimitiveSet>

#include "ToolkitStrings.h"
#include "tree/SceneLabels.h"
#include "tree/SceneTree.h"
#include "window/ViewerWindow.h"

namespace treescene {

// A group subclass in a namespace of its own.
class Marker : public osg::Group {};

// T is not used in the body; it is there to show up between the angle brackets of the expected
// name.
template <class T>
class Tagged : public osg::Group {};

}

TEST(TypeName, IsTheQualifiedNameOfTheDynamicType) {
  struct Case {
    const std::type_info& type;
    const char* name;
  } cases[] = {
      {typeid(osg::Group), "osg::Group"},
      {typeid(osg::MatrixTransform), "osg::MatrixTransform"},
      {typeid(treescene::Marker), "treescene::Marker"},
      {typeid(treescene::Tagged<int>), "treescene::Tagged<int>"},
      {typeid(treescene::Tagged<osg::Vec3f>), "treescene::Tagged<osg::Vec3f>"},
      {typeid(osg::DrawElementsUShort), "osg::DrawElementsUShort"},
  };
  for (const Case& c : cases) EXPECT_EQ(qualifiedTypeName(c.type), c.name);

  // The pointer's static type is osg::Group, so a name taken from that type would fail here.
  osg::ref_ptr<osg::Group> marker = new treescene::Marker;
  EXPECT_EQ(qualifiedTypeName(*marker), "treescene::Marker");  // through a base reference
}

// A row that loads children from other files says which, the first few.
TEST(RowTypeText, NamesTheFilesThatANodeLoads) {
  osg::ref_ptr<osg::ProxyNode> proxy = new osg::ProxyNode;
  osg::ref_ptr<osg::ProxyNode> unnamedProxy = new osg::ProxyNode;
  unnamedProxy->addChild(new osg::Group);  // an inline child has no file name
  proxy->setFileName(0, "cow.osg");
  osg::ref_ptr<osg::PagedLOD> tiles = new osg::PagedLOD;
  tiles->addChild(new osg::Group, 0, 100);  // inline, nearest
  // Child 0 is inline and has no name, so the files start at index 1. Three of the four names are
  // shown and the fourth becomes the dots.
  for (int i = 1; i <= 4; ++i) tiles->setFileName(i, "tile_" + std::to_string(i) + ".osgb");
  osg::ref_ptr<osg::PagedLOD> one = new osg::PagedLOD;
  one->setFileName(0, "dir/glider.osg");
  osg::ref_ptr<osg::Group> group = new osg::Group;
  struct Case {
    const osg::Object* object;
    std::string text;
  } cases[] = {
      {proxy.get(), "osg::ProxyNode (cow.osg)"},
      {unnamedProxy.get(), "osg::ProxyNode"},
      {one.get(), "osg::PagedLOD (dir/glider.osg)"},
      {tiles.get(), "osg::PagedLOD (tile_1.osgb, tile_2.osgb, tile_3.osgb, ...)"},
      {group.get(), "osg::Group"},
  };
  for (const Case& c : cases) EXPECT_EQ(rowTypeText(*c.object), c.text);
}

TEST(ModeName, NamesTheOpenGLPrimitiveModes) {
  const char* names[] = {"POINTS",       "LINES", "LINE_LOOP",  "LINE_STRIP", "TRIANGLES", "TRIANGLE_STRIP",
                         "TRIANGLE_FAN", "QUADS", "QUAD_STRIP", "POLYGON",    "UNKNOWN",   "UNKNOWN"};
  // Modes 0 to 9 are GL_POINTS to GL_POLYGON, in the order of the names above; 10 is the first
  // past them, and the largest value would catch a lookup without an upper bound.
  const unsigned int modes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0xFFFFFFFFu};
  for (size_t i = 0; i < sizeof modes / sizeof modes[0]; ++i) {
    SCOPED_TRACE(modes[i]);
    EXPECT_STREQ(primitiveModeName(modes[i]), names[i]);
  }
}

TEST(ItemLabel, JoinsTheNameOrAnonymousAndTheType) {
  osg::ref_ptr<osg::MatrixTransform> transform = new osg::MatrixTransform;
  EXPECT_EQ(SceneTree::itemLabel(transform.get()), "<anonymous>\tosg::MatrixTransform");
  transform->setName("50% done");  // the name is data, not a format
  EXPECT_EQ(SceneTree::itemLabel(transform.get()), "50% done\tosg::MatrixTransform");
  osg::ref_ptr<osg::DrawArrays> points = new osg::DrawArrays(GL_POINTS);
  // A primitive set is labelled by its mode, so its own name must not appear.
  points->setName("ignored");
  EXPECT_EQ(SceneTree::primitiveSetLabel(points.get()), "POINTS\tosg::DrawArrays");
}

TEST(DisplayName, AVeryLongNameIsCutAtACharacterBoundary) {
  osg::ref_ptr<osg::Group> node = new osg::Group;
  node->setName(std::string(LONGEST_SHOWN_NAME, 'a'));
  EXPECT_EQ(displayName(*node), node->getName());  // the longest shown whole
  node->setName(std::string(300000, 'b'));
  EXPECT_EQ(displayName(*node), std::string(LONGEST_SHOWN_NAME, 'b') + "...");
  EXPECT_EQ(node->getName().size(), 300000u);
  // Two-byte characters from an odd offset: the cut falls before a whole one.
  node->setName("x" + [] {
    std::string accents;
    for (int i = 0; i < 3000; ++i) accents += "\xC3\xA9";
    return accents;
  }());
  const std::string shown = displayName(*node);
  // With an even limit the cut would split a character, so it moves back one byte before the three
  // dots. The sum holds while LONGEST_SHOWN_NAME is even and below 6001, the length of this name.
  EXPECT_EQ(shown.size(), LONGEST_SHOWN_NAME - 1 + 3);
  EXPECT_EQ(shown.substr(shown.size() - 5), "\xC3\xA9...");
}
