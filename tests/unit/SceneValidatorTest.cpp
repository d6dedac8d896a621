/*
 * Builds small scenes in memory and compares the text SceneValidator gives for each with the exact
 * message expected, where an empty text means the scene is accepted. The first test takes
 * primitives and arrays one fault at a time. Those after it take the shape of the graph: loops,
 * shared subtrees and depth. The last two hand the check a list, which turns a refusal into a note
 * of the geometries that can be drawn in part. Each check runs on a validator of its own, so no
 * result carries over from an earlier one.
 */
#include <functional>
#include <gtest/gtest.h>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>

#include "SampleScenes.h"
#include "reading/SceneValidator.h"

namespace {

// Three vertices, so 0 to 2 are the indices a primitive may use; the messages below that speak of
// 3 vertices count these.
const std::vector<osg::Vec3> TRIANGLE = {osg::Vec3(0, 0, 0), osg::Vec3(1, 0, 0), osg::Vec3(0, 1, 0)};

// Takes out the sets makeGeometry may have put in, so that the given one alone decides the
// verdict. The geometry holds a reference to the set, which callers pass straight from new.
osg::ref_ptr<osg::Geometry> triangleWith(osg::PrimitiveSet* primitives) {
  osg::ref_ptr<osg::Geometry> geometry = makeGeometry("triangle", TRIANGLE);
  geometry->removePrimitiveSet(0, geometry->getNumPrimitiveSets());
  geometry->addPrimitiveSet(primitives);
  return geometry;
}

// The top group counts as the first level, hence the loop from 1: chain(1) is a lone group, and
// chain(50) has 49 more below it. The plain pointers stay valid because each group is held by its
// parent.
osg::ref_ptr<osg::Group> chain(unsigned int levels) {
  osg::ref_ptr<osg::Group> top = new osg::Group;
  osg::Group* inner = top.get();
  for (unsigned int i = 1; i < levels; ++i) {
    osg::Group* next = new osg::Group;
    inner->addChild(next);
    inner = next;
  }
  return top;
}

// The values do not matter to these tests, just how many there are and how they are bound.
osg::ref_ptr<osg::Vec3Array> normals(unsigned int count, osg::Array::Binding binding) {
  osg::ref_ptr<osg::Vec3Array> array = new osg::Vec3Array(count);
  array->setBinding(binding);
  return array;
}

}

TEST(SceneValidator, PrimitivesMustStayWithinTheirArrays) {
  struct Case {
    std::string name;
    std::function<osg::ref_ptr<osg::Geometry>()> make;
    std::string fault;
  };
  const std::string pastVertices = "A geometry's primitives reach past its 3 vertices.";
  const std::string pastArray = "A geometry's primitives reach past one of its per-vertex arrays.";
  // The set copies the indices between the two iterators, so it outlives the vector passed in.
  auto elements = [](std::vector<GLuint> indices) {
    return triangleWith(new osg::DrawElementsUInt(GL_TRIANGLES, indices.begin(), indices.end()));
  };
  auto withNormals = [](unsigned int count, osg::Array::Binding binding) {
    osg::ref_ptr<osg::Geometry> geometry = makeGeometry("triangle", TRIANGLE);
    geometry->setNormalArray(normals(count, binding).get());
    return geometry;
  };
  // A set drawn from first with count vertices ends at first + count - 1: start 1 and count 3 end
  // at 3, one past the last vertex. A count of 0 reads nothing, so even a start of 900 is
  // accepted.
  const std::vector<Case> cases = {
      {"arrays within", [] { return triangleWith(new osg::DrawArrays(GL_TRIANGLES, 0, 3)); }, ""},
      {"arrays one past", [] { return triangleWith(new osg::DrawArrays(GL_TRIANGLES, 1, 3)); }, pastVertices},
      {"arrays from a negative start", [] { return triangleWith(new osg::DrawArrays(GL_TRIANGLES, -1, 3)); },
       pastVertices},
      {"no arrays drawn from anywhere", [] { return triangleWith(new osg::DrawArrays(GL_TRIANGLES, 900, 0)); }, ""},
      {"elements within", [&] { return elements({2, 1, 0}); }, ""},
      {"an element past", [&] { return elements({0, 1, 3}); }, pastVertices},
      {"an unsigned short element past",
       [] {
         // The largest value an unsigned short holds; taken as signed it would be -1 and could
         // slip under an upper bound.
         const GLushort indices[] = {0, 1, 65535};
         return triangleWith(new osg::DrawElementsUShort(GL_TRIANGLES, 3, indices));
       },
       pastVertices},
      {"lengths within",
       [] {
         // The strips follow one another from the start: vertices 0 and 1, then 2. The lengths add
         // up to 3, which just fits.
         osg::ref_ptr<osg::DrawArrayLengths> lengths = new osg::DrawArrayLengths(GL_LINE_STRIP, 0);
         lengths->push_back(2);
         lengths->push_back(1);
         return triangleWith(lengths.get());
       },
       ""},
      {"lengths past",
       [] {
         // The same lengths from a start of 1 use vertices 1 and 2, then 3. The first strip is
         // within, so the lengths have to be added up to find the fault.
         osg::ref_ptr<osg::DrawArrayLengths> lengths = new osg::DrawArrayLengths(GL_LINE_STRIP, 1);
         lengths->push_back(2);
         lengths->push_back(1);
         return triangleWith(lengths.get());
       },
       pastVertices},
      {"no vertex array at all",
       [] {
         osg::ref_ptr<osg::Geometry> geometry = triangleWith(new osg::DrawArrays(GL_TRIANGLES, 0, 3));
         geometry->setVertexArray(NULL);
         return geometry;
       },
       "A geometry's primitives reach past its 0 vertices."},
      {"normals per vertex", [&] { return withNormals(3, osg::Array::BIND_PER_VERTEX); }, ""},
      {"too few normals per vertex", [&] { return withNormals(2, osg::Array::BIND_PER_VERTEX); }, pastArray},
      {"an overall normal", [&] { return withNormals(1, osg::Array::BIND_OVERALL); }, ""},
      {"no overall normal", [&] { return withNormals(0, osg::Array::BIND_OVERALL); }, pastArray},
      {"too few colours per vertex",
       [] {
         osg::ref_ptr<osg::Geometry> geometry = makeGeometry("triangle", TRIANGLE);
         geometry->setColorArray(new osg::Vec4Array(1), osg::Array::BIND_PER_VERTEX);
         return geometry;
       },
       pastArray},
      {"too few texture coordinates",
       [] {
         osg::ref_ptr<osg::Geometry> geometry = makeGeometry("triangle", TRIANGLE);
         // Two coordinates for three vertices, on unit 2 rather than 0, so a check of the first
         // unit alone would miss them.
         geometry->setTexCoordArray(2, new osg::Vec2Array(2), osg::Array::BIND_PER_VERTEX);
         return geometry;
       },
       pastArray},
      // A file cut short leaves texture coordinates with neither binding nor
      // values; they are drawn per vertex all the same.
      {"texture coordinates without a binding",
       [] {
         osg::ref_ptr<osg::Geometry> geometry = makeGeometry("triangle", TRIANGLE);
         geometry->setTexCoordArray(0, new osg::Vec2Array);
         return geometry;
       },
       pastArray},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(c.make().get());
    // An expectation rather than an assertion, so that the cases after a failed one still run,
    // each named by its trace.
    EXPECT_EQ(SceneValidator().check(*geode), c.fault);
  }
}

TEST(SceneValidator, AGroupInsideItselfIsRefusedButASharedSubtreeIsNot) {
  osg::ref_ptr<osg::Group> top = new osg::Group;
  osg::ref_ptr<osg::Group> left = new osg::Group, right = new osg::Group;
  // Reached through both left and right. A check that took every node met a second time for a loop
  // would refuse this scene.
  osg::ref_ptr<osg::Geode> shared = makeBoxScene();
  top->addChild(left.get());
  top->addChild(right.get());
  left->addChild(shared.get());
  right->addChild(shared.get());
  EXPECT_EQ(SceneValidator().check(*top), "");

  right->addChild(top.get());  // the way back up, two levels below
  EXPECT_EQ(SceneValidator().check(*top), "A group of the scene contains itself.");
  // Taken out again for two reasons: the next check must meet its own loop alone, and groups that
  // hold each other through counted references would never be freed.
  right->removeChild(top.get());

  left->addChild(left.get());
  EXPECT_EQ(SceneValidator().check(*top), "A group of the scene contains itself.");
  left->removeChild(left.get());
}

// Each rung holds the next one twice over: 2^64 paths lead to the bottom,
// which only a walk that visits each shared group once gets through.
TEST(SceneValidator, AShareOfAShareIsWalkedOnce) {
  osg::ref_ptr<osg::Group> top = new osg::Group;
  // A plain pointer is enough, since each group is kept alive by the one above it after next goes
  // out of scope.
  osg::Group* rung = top.get();
  for (int i = 0; i < 64; ++i) {
    osg::ref_ptr<osg::Group> next = new osg::Group;
    rung->addChild(next.get());
    rung->addChild(next.get());
    rung = next.get();
  }
  rung->addChild(makeBoxScene().get());
  EXPECT_EQ(SceneValidator().check(*top), "");
  // Closes a loop from the bottom rung to the group just below the top. The root is not part of
  // it, so comparing nodes with the root alone would not find it.
  rung->addChild(top->getChild(0));
  EXPECT_EQ(SceneValidator().check(*top), "A group of the scene contains itself.");
  rung->removeChild(top->getChild(0));
}

TEST(SceneValidator, NestingIsAcceptedUpToTheLimit) {
  EXPECT_EQ(SceneValidator(50).check(*chain(50)), "");
  // One level past the limit, where chain(50) above is the deepest still accepted. The message
  // gives the limit, not the depth found.
  EXPECT_EQ(SceneValidator(50).check(*chain(51)), "The scene is nested deeper than 50 levels.");
  EXPECT_EQ(SceneValidator().check(*chain(1000)), "");
  EXPECT_EQ(SceneValidator().check(*chain(5000)), "The scene is nested deeper than 1000 levels.");
}

TEST(SceneValidator, AFaultDeepInsideIsFound) {
  osg::ref_ptr<osg::Group> top = chain(20);
  osg::Group* inner = top.get();
  while (inner->getNumChildren() > 0) inner = inner->getChild(0)->asGroup();
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  // Four vertices from 0 reach index 3, one past the triangle's last.
  geode->addDrawable(triangleWith(new osg::DrawArrays(GL_TRIANGLES, 0, 4)).get());
  // A sound sibling comes first, so the check has to go on past it to reach the fault.
  inner->addChild(makeBoxScene().get());
  inner->addChild(geode.get());
  EXPECT_EQ(SceneValidator().check(*top), "A geometry's primitives reach past its 3 vertices.");
}

// Each set is judged by itself, so that a geometry can be drawn without
// just those that reach past one of its arrays.
TEST(SceneValidator, EachPrimitiveSetPastAnArrayIsNamed) {
  // The numbers in past are positions in the geometry's list of sets, counted from 0 and in rising
  // order.
  struct Case {
    std::string name;
    std::function<osg::ref_ptr<osg::Geometry>()> make;
    std::vector<unsigned int> past;
  };
  // The list must not be empty: its first set goes through triangleWith, which clears the
  // geometry, and the rest are added behind it in order.
  auto sets = [](std::vector<osg::PrimitiveSet*> list) {
    osg::ref_ptr<osg::Geometry> geometry = triangleWith(list[0]);
    for (std::size_t i = 1; i < list.size(); ++i) geometry->addPrimitiveSet(list[i]);
    return geometry;
  };
  const std::vector<Case> cases = {
      {"all within", [&] { return sets({new osg::DrawArrays(GL_TRIANGLES, 0, 3), new osg::DrawArrays(GL_POINTS, 2, 1)}); },
       {}},
      {"the second and the fourth past the vertices",
       [&] {
         // Index 3 is past the vertices, so this set, the fourth, is named as 3. The second
         // reaches vertex 5 and is named as 1.
         const GLuint indices[] = {0, 1, 3};
         return sets({new osg::DrawArrays(GL_TRIANGLES, 0, 3), new osg::DrawArrays(GL_TRIANGLES, 0, 6),
                      new osg::DrawArrays(GL_POINTS, 0, 1), new osg::DrawElementsUInt(GL_TRIANGLES, 3, indices)});
       },
       {1, 3}},
      {"one past a shorter normal array",
       [&] {
         // Both sets stay within the 3 vertices. With 2 normals the points at 0 and 1 are covered,
         // but the triangle also needs a normal for vertex 2.
         osg::ref_ptr<osg::Geometry> geometry =
             sets({new osg::DrawArrays(GL_POINTS, 0, 2), new osg::DrawArrays(GL_TRIANGLES, 0, 3)});
         geometry->setNormalArray(normals(2, osg::Array::BIND_PER_VERTEX).get());
         return geometry;
       },
       {1}},
      {"sets past the colours per primitive set",
       [&] {
         // Colours bound this way are looked up by the set's position, not by vertex. One colour
         // serves set 0 and leaves sets 1 and 2 without, though their vertices 1 and 2 exist.
         osg::ref_ptr<osg::Geometry> geometry = sets({new osg::DrawArrays(GL_POINTS, 0, 1),
                                                      new osg::DrawArrays(GL_POINTS, 1, 1), new osg::DrawArrays(GL_POINTS, 2, 1)});
         geometry->setColorArray(new osg::Vec4Array(1), osg::Array::BIND_PER_PRIMITIVE_SET);
         return geometry;
       },
       {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    osg::ref_ptr<osg::Geometry> geometry = c.make();
    EXPECT_EQ(SceneValidator::primitiveSetsPastArrays(*geometry), c.past);
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(geometry.get());
    geode->addDrawable(geometry.get());  // shared: named once
    std::vector<osg::Geometry*> drawnInPart;
    // Given a list, the check accepts the scene and notes the geometry there; the last expectation
    // repeats it without one.
    EXPECT_EQ(SceneValidator().check(*geode, &drawnInPart), "");
    EXPECT_EQ(drawnInPart, c.past.empty() ? std::vector<osg::Geometry*>() : std::vector<osg::Geometry*>{geometry.get()});
    EXPECT_EQ(SceneValidator().check(*geode).empty(), c.past.empty()) << "without a list, such a geometry is refused";
  }
}

// What no choice of sets makes safe is refused all the same.
TEST(SceneValidator, AnEmptyOverallArrayIsRefusedEvenWhenDrawingAround) {
  // Two faults at once: the set reaches vertex 5 of 3, which leaving it out would cure, and the
  // overall normal is missing, which every set would need. The second has to decide.
  osg::ref_ptr<osg::Geometry> geometry = triangleWith(new osg::DrawArrays(GL_TRIANGLES, 0, 6));
  geometry->setNormalArray(normals(0, osg::Array::BIND_OVERALL).get());
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(geometry.get());
  std::vector<osg::Geometry*> drawnInPart;
  EXPECT_EQ(SceneValidator().check(*geode, &drawnInPart), "A geometry's primitives reach past one of its per-vertex arrays.");
  // A refused geometry must not also be listed as one to draw in part.
  EXPECT_TRUE(drawnInPart.empty());
}
