/*
 * Checks the search through the rows of a scene tree. A place is the path of child indices from
 * the top row, which is itself {0}, so a node with several parents has several places. The search
 * takes a test and a starting place, goes on in the tree's order from the row after it, and wraps
 * around at the end.
 */
#include <gtest/gtest.h>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>
#include <string>

#include "tree/SceneSearch.h"

namespace {

osg::ref_ptr<osg::Group> group(const std::string& name) {
  osg::ref_ptr<osg::Group> made = new osg::Group;
  made->setName(name);
  return made;
}

// top
//   a                 {0, 0}
//     shared          {0, 0, 0}
//       leaf          {0, 0, 0, 0}
//   geode             {0, 1}
//     quad            {0, 1, 0}   (its primitive set below it is never a match)
//   b                 {0, 2}
//     shared          {0, 2, 0}
//       leaf          {0, 2, 0, 0}
//     shared          {0, 2, 1}
//       leaf          {0, 2, 1, 0}
struct Scene {
  // This reference keeps the whole scene alive, as each group holds its own children; the
  // constructor's local references may go.
  osg::ref_ptr<osg::Group> top = group("top");
  Scene() {
    osg::ref_ptr<osg::Group> shared = group("shared");
    shared->addChild(group("leaf").get());
    osg::ref_ptr<osg::Group> a = group("a");
    a->addChild(shared.get());
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->setName("geode");
    osg::ref_ptr<osg::Geometry> quad = new osg::Geometry;
    quad->setName("quad");
    quad->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLES, 0, 3));
    geode->addDrawable(quad.get());
    osg::ref_ptr<osg::Group> b = group("b");
    // The same node is added twice on purpose: its two rows differ only in the last index, {0, 2,
    // 0} and {0, 2, 1}.
    b->addChild(shared.get());
    b->addChild(shared.get());
    top->addChild(a.get());
    top->addChild(geode.get());
    top->addChild(b.get());
  }
};

// The name is captured by value, so the test stays valid after the caller's string is gone.
SceneSearch::Test named(const std::string& name) {
  return [name](const osg::Object& object) { return object.getName() == name; };
}

}

TEST(SceneSearch, FindsTheFirstRowAfterThePlaceInTheTreesOrderAndWrapsAround) {
  Scene scene;
  typedef SceneSearch::Place Place;
  const struct Case {
    const char* what;
    const char* name;
    // The empty place lies before the top row, so it is the one start from which the top row comes
    // first.
    Place after;
    bool found;
    Place expected;
  } cases[] = {
    {"from the top, the top row itself", "top", {}, true, {0}},
    {"after the top, the first shared row", "shared", {0}, true, {0, 0, 0}},
    {"after it, the same node below the next parent", "shared", {0, 0, 0}, true, {0, 2, 0}},
    {"a node listed twice below one parent", "leaf", {0, 2, 0, 0}, true, {0, 2, 1, 0}},
    {"rows below the place come right after it", "leaf", {0, 2, 0}, true, {0, 2, 0, 0}},
    {"past the last row, on from the top", "leaf", {0, 2, 1, 0}, true, {0, 0, 0, 0}},
    {"the place itself comes last", "b", {0, 2}, true, {0, 2}},
    {"a drawable below its geode", "quad", {0}, true, {0, 1, 0}},
    {"nothing of the name", "nowhere", {0, 1}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new search for each case, so that nothing remembered from one can change the result of the
    // next.
    SceneSearch search(scene.top.get(), named(c.name));
    Place found;
    EXPECT_EQ(search.findAfter(c.after, found), c.found);
    if (c.found) {
      EXPECT_EQ(found, c.expected);
    }
  }
}

// Primitive sets have no rows that a search may stop at, and a shared
// group found empty is not searched again below its other parents.
TEST(SceneSearch, NeverStopsAtAPrimitiveSetAndLooksIntoASharedNodeOnce) {
  Scene scene;
  int leafLooks = 0;
  // Accepts nothing but primitive sets. If the search ever offered the quad's DrawArrays to the
  // test, it would report a match; as it must not, the search runs through the whole tree and the
  // looks at "leaf" can be counted.
  SceneSearch search(scene.top.get(), [&leafLooks](const osg::Object& object) {
    if (object.getName() == "leaf") ++leafLooks;
    return dynamic_cast<const osg::PrimitiveSet*>(&object) != nullptr;
  });
  SceneSearch::Place found;
  EXPECT_FALSE(search.findAfter({0}, found));
  EXPECT_EQ(leafLooks, 1) << "the leaf is listed three times";
}
