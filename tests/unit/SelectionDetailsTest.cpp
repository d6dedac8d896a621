/*
 * Checks the line of text that describes a selected object: the names of its path joined by " / ",
 * then in brackets a count that depends on the object's type. The names come from the path alone,
 * as the objects here have no "cow" among them.
 */
#include <gtest/gtest.h>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osg/PrimitiveSet>

#include "SampleScenes.h"
#include "selection/SelectionDetails.h"

namespace {

osg::ref_ptr<osg::Geometry> stripGeometry() {
  // Six vertices: two triangles as a list, and a strip (which the library
  // counts as one primitive).
  osg::ref_ptr<osg::Geometry> geometry =
      makeGeometry("strip", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 0, 0}, {2, 1, 0}});
  // Added after the triangle list, so this is set 1, which the test below picks out. The list's
  // two triangles and this strip make the 3 primitives it expects.
  geometry->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLE_STRIP, 0, 6));
  return geometry;
}

}

TEST(SelectionDetails, NamesThePathAndCountsWhatTheObjectHolds) {
  osg::ref_ptr<osg::Group> group = new osg::Group;
  group->addChild(new osg::Group);
  group->addChild(new osg::Geode);
  osg::ref_ptr<osg::Group> single = new osg::Group;
  single->addChild(new osg::Group);
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(stripGeometry().get());
  osg::ref_ptr<osg::Geometry> bare = new osg::Geometry;
  osg::ref_ptr<osg::MatrixTransform> leaf = new osg::MatrixTransform;
  // Held in a variable of its own because the table keeps plain pointers: the geometry must
  // outlive the loop for its primitive set to stay valid.
  osg::ref_ptr<osg::Geometry> strip = stripGeometry();
  const std::vector<std::string> path = {"Root", "<anonymous>", "cow"};
  struct Case {
    const char* name;
    const osg::Object* object;
    std::vector<std::string> path;
    std::string expected;
  } cases[] = {
    {"a group counts its children", group.get(), path, "Root / <anonymous> / cow  (2 children)"},
    {"one child is no plural", single.get(), {"Root"}, "Root  (1 child)"},
    {"a transform is a group", leaf.get(), path, "Root / <anonymous> / cow  (0 children)"},
    {"a geode counts its drawables, not as children", geode.get(), path, "Root / <anonymous> / cow  (1 drawable)"},
    {"a geometry counts vertices and the primitives of all its sets", geode->getDrawable(0), path,
     "Root / <anonymous> / cow  (6 vertices, 3 primitives)"},
    {"a geometry without vertices", bare.get(), path, "Root / <anonymous> / cow  (0 vertices, 0 primitives)"},
    {"a primitive set adds nothing", strip->getPrimitiveSet(1), path, "Root / <anonymous> / cow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The comparison is exact, so the two spaces before the bracket count, and a primitive set
    // must leave no trailing space.
    EXPECT_EQ(selectionDetails(c.path, *c.object), c.expected);
  }
}
