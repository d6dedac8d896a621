/*
 * Checks the texts that stand for scene objects: the qualified type name, the name of a primitive
 * mode, and the labels that join a name and a type with a tab. The last test covers how
 * displayName shortens a long name without splitting a UTF-8 character.
 */
#include <gtest/gtest.h>
#include <osg/Group>
#include <osg/MatrixTransform>
#include <osg/PrimitiveSet>

#include "SceneLabels.h"
#include "SceneTree.h"
#include "ToolkitStrings.h"
#include "ViewerWindow.h"

namespace treescene {

// A group subclass in a namespace of its own.
class Marker : public osg::Group {};

// Gives a type name with template arguments, where the argument must keep its own namespace as
// well.
template <class T>
class Tagged : public osg::Group {};

}

TEST(TypeName, IsTheQualifiedNameOfTheDynamicType) {
  struct Case {
    // A reference, because std::type_info cannot be copied; the objects typeid yields last until
    // the program ends.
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

  // Marker does not override className(), so the library's own name for it would still be "Group";
  // only the run-time type tells them apart.
  osg::ref_ptr<osg::Group> marker = new treescene::Marker;
  EXPECT_EQ(qualifiedTypeName(*marker), "treescene::Marker");  // through a base reference
}

TEST(ModeName, NamesTheOpenGLPrimitiveModes) {
  const char* names[] = {"POINTS",       "LINES", "LINE_LOOP",  "LINE_STRIP", "TRIANGLES", "TRIANGLE_STRIP",
                         "TRIANGLE_FAN", "QUADS", "QUAD_STRIP", "POLYGON",    "UNKNOWN",   "UNKNOWN"};
  // 0 to 9 are the modes with names; 10 is the first value past them and 0xFFFFFFFF the largest
  // possible, so a lookup without a bounds check would fail here.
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
  // A primitive set's label starts with its mode, even when the set has a name.
  points->setName("ignored");
  EXPECT_EQ(SceneTree::primitiveSetLabel(points.get()), "POINTS\tosg::DrawArrays");
}

TEST(DisplayName, AVeryLongNameIsCutAtACharacterBoundary) {
  osg::ref_ptr<osg::Group> node = new osg::Group;
  node->setName(std::string(LONGEST_SHOWN_NAME, 'a'));
  EXPECT_EQ(displayName(*node), node->getName());  // the longest shown whole
  node->setName(std::string(300000, 'b'));
  EXPECT_EQ(displayName(*node), std::string(LONGEST_SHOWN_NAME, 'b') + "...");
  // Only the shown text is cut; the node keeps its full name.
  EXPECT_EQ(node->getName().size(), 300000u);
  // Two-byte characters from an odd offset: the cut falls before a whole one.
  node->setName("x" + [] {
    std::string accents;
    for (int i = 0; i < 3000; ++i) accents += "\xC3\xA9";
    return accents;
  }());
  const std::string shown = displayName(*node);
  // The limit falls inside a character, which is dropped whole. With a limit of 10, "x" and four
  // accents take 9 bytes and a fifth would end at byte 11, so 9 bytes and three dots remain.
  EXPECT_EQ(shown.size(), LONGEST_SHOWN_NAME - 1 + 3);
  EXPECT_EQ(shown.substr(shown.size() - 5), "\xC3\xA9...");
}
