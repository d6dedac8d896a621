/*
 * Tests one geometry against the look it is drawn with and appends what it finds to a list the
 * caller owns. checkGeometry runs the tests in a fixed order, which is also the order of that
 * geometry's problems in the list; no test uses the result of another. Sizes and indices are
 * compared before values are read, so that broken data is reported rather than followed.
 */
#include "problems/GeometryCheck.h"
#include "reading/UndrawnPrimitives.h"

#include <cmath>
#include <osg/Geometry>
#include <osg/TriangleIndexFunctor>

namespace {

std::string counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// How many of the array's values are NaN or infinite; arrays of integers
// have none.
std::size_t valuesNotNumbers(const osg::Array& array) {
  std::size_t bad = 0;
  // getDataSize is the number of components of one element: a Vec3Array of 10 elements gives 30
  // floats to look at.
  const std::size_t count = array.getNumElements() * array.getDataSize();
  if (array.getDataType() == GL_FLOAT) {
    const float* values = static_cast<const float*>(array.getDataPointer());
    for (std::size_t i = 0; i < count; ++i)
      if (!std::isfinite(values[i])) ++bad;
  } else if (array.getDataType() == GL_DOUBLE) {
    const double* values = static_cast<const double*>(array.getDataPointer());
    for (std::size_t i = 0; i < count; ++i)
      if (!std::isfinite(values[i])) ++bad;
  }
  return bad;
}

// How many values a binding needs; 0 for none.
unsigned int valuesNeeded(const osg::Array& array, const osg::Geometry& geometry) {
  switch (array.getBinding()) {
    case osg::Array::BIND_PER_VERTEX:
      return geometry.getVertexArray() ? geometry.getVertexArray()->getNumElements() : 0;
    case osg::Array::BIND_PER_PRIMITIVE_SET:
      return geometry.getNumPrimitiveSets();
    case osg::Array::BIND_OVERALL:
      return 1;
    // An array that is off or has no binding set needs 0 values, and no count is below 0, so
    // checkArrays does not report it.
    default:
      return 0;
  }
}

struct NamedArray {
  const char*       name;
  const osg::Array* array;
};

// The array of an entry can be NULL, where the geometry does not set it or a texture unit is
// empty; the caller has to skip those.
std::vector<NamedArray> boundArrays(const osg::Geometry& geometry) {
  std::vector<NamedArray> arrays = {{"normals", geometry.getNormalArray()},
                                    {"colours", geometry.getColorArray()},
                                    {"secondary colours", geometry.getSecondaryColorArray()},
                                    {"fog coordinates", geometry.getFogCoordArray()}};
  for (unsigned int unit = 0; unit < geometry.getNumTexCoordArrays(); ++unit)
    arrays.push_back({"texture coordinates", geometry.getTexCoordArray(unit)});
  return arrays;
}

void checkArrays(osg::Geometry& geometry, std::vector<Problem>& found) {
  for (const NamedArray& bound : boundArrays(geometry)) {
    if (!bound.array) continue;
    // Only too few values are a problem: with 24 vertices, 20 normals bound per vertex are
    // reported and 30 are not. An empty array bound overall is reported too, as 0 is below 1.
    const unsigned int needed = valuesNeeded(*bound.array, geometry);
    if (bound.array->getNumElements() < needed)
      found.push_back(Problem(Problem::SHORT_ARRAY, &geometry,
                              counted(bound.array->getNumElements(), "value", "values") + " of " + bound.name +
                                  " where the binding needs " + std::to_string(needed) +
                                  ": drawing reads past the array"));
  }
}

void checkNumbers(osg::Geometry& geometry, std::vector<Problem>& found) {
  const NamedArray checked[] = {{"vertex", geometry.getVertexArray()}, {"normal", geometry.getNormalArray()}};
  for (const NamedArray& entry : checked) {
    if (!entry.array) continue;
    // Components are counted, not elements: one vertex with NaN in x and y counts as 2 values.
    const std::size_t bad = valuesNotNumbers(*entry.array);
    if (bad != 0)
      found.push_back(Problem(Problem::NOT_A_NUMBER, &geometry,
                              counted(bad, "value", "values") + " of the " + entry.name +
                                  " array not a number or infinite: bounds and picking break"));
  }
}

// Points and the plain line modes are numbered 0 to 3 and GL_TRIANGLES is 4, so the comparison
// leaves them out. Sets without indices do not count either, and checkLighting then says nothing.
bool drawsFaces(const osg::Geometry& geometry) {
  for (unsigned int i = 0; i < geometry.getNumPrimitiveSets(); ++i)
    if (geometry.getPrimitiveSet(i)->getMode() >= GL_TRIANGLES && geometry.getPrimitiveSet(i)->getNumIndices() > 0)
      return true;
  return false;
}

bool hasNormals(const osg::Geometry& geometry) {
  const osg::Array* normals = geometry.getNormalArray();
  return normals && normals->getNumElements() != 0 && normals->getBinding() != osg::Array::BIND_OFF;
}

bool hasColours(const osg::Geometry& geometry) {
  const osg::Array* colours = geometry.getColorArray();
  return colours && colours->getNumElements() != 0 && colours->getBinding() != osg::Array::BIND_OFF;
}

// A material that follows the current colour takes its diffuse colour from
// the vertex colours: changing the material's diffuse changes no pixel.
bool materialColourHidden(const osg::Material& material) {
  return material.getColorMode() == osg::Material::DIFFUSE ||
         material.getColorMode() == osg::Material::AMBIENT_AND_DIFFUSE;
}

void checkLighting(osg::Geometry& geometry, const AppliedLook& look, std::vector<Problem>& found) {
  if (!look.lit.on || !drawsFaces(geometry)) return;
  if (!hasNormals(geometry))
    found.push_back(Problem(Problem::UNLIT_NORMALS, &geometry, "Lit without normals: drawn dark"));
  // The look's material is NULL while the default applies, and then there is no material to report
  // on.
  if (look.material.valid() && hasColours(geometry) && materialColourHidden(*look.material))
    found.push_back(Problem(Problem::HIDDEN_MATERIAL_COLOR, &geometry,
                            "The vertex colours take the place of the material's diffuse colour (its colour "
                            "mode follows them): a new diffuse colour changes nothing"));
}

// Counts the triangles of the primitive sets that have no area: two
// corners the same vertex, or at the same place. A corner past the
// vertices counts as neither.
struct DegenerateCounter {
  const osg::Vec3Array* places = NULL;
  unsigned int          vertices = 0;
  std::size_t           triangles = 0;
  std::size_t           degenerate = 0;
  void operator()(unsigned int a, unsigned int b, unsigned int c) {
    // Such corners must be turned away before places is read below. Their triangles are missing
    // from the total as well, so they do not shift the percentage.
    if (a >= vertices || b >= vertices || c >= vertices) return;
    ++triangles;
    if (a == b || b == c || a == c) {
      ++degenerate;
      return;
    }
    // Without Vec3 positions only repeated indices can be recognised.
    if (!places) return;
    const osg::Vec3& p = (*places)[a];
    // The cross product of two edges is zero when corners coincide and also when all three lie on
    // one line, as (0,0,0), (1,0,0) and (2,0,0) do. A NaN corner gives a NaN length, which does
    // not equal 0, and is left to checkNumbers.
    if ((((*places)[b] - p) ^ ((*places)[c] - p)).length2() == 0.0f) ++degenerate;
  }
};

void checkTriangles(osg::Geometry& geometry, std::vector<Problem>& found) {
  if (!geometry.getVertexArray()) return;
  // The functor breaks strips, fans and quads into triangles and hands them to DegenerateCounter,
  // so one counter adds up all primitive sets of the geometry.
  osg::TriangleIndexFunctor<DegenerateCounter> counter;
  counter.places = dynamic_cast<const osg::Vec3Array*>(geometry.getVertexArray());
  counter.vertices = geometry.getVertexArray()->getNumElements();
  for (unsigned int i = 0; i < geometry.getNumPrimitiveSets(); ++i) geometry.getPrimitiveSet(i)->accept(counter);
  if (counter.degenerate == 0) return;
  // Adding half the divisor rounds to the nearest percent: 2 of 3 gives (200 + 1) / 3 = 67. A
  // degenerate triangle is counted in triangles first, so the divisor is not 0 here.
  const unsigned long percent =
      static_cast<unsigned long>((100 * counter.degenerate + counter.triangles / 2) / counter.triangles);
  found.push_back(Problem(Problem::DEGENERATE_TRIANGLES, &geometry,
                          std::to_string(counter.degenerate) + " of its " +
                              counted(counter.triangles, "triangle", "triangles") + " (" + std::to_string(percent) +
                              "%) have no area and draw nothing"));
}

void checkPrimitives(osg::Geometry& geometry, std::vector<Problem>& found) {
  // Sets kept aside take precedence: a geometry that has some is not also reported as having no
  // primitive sets.
  const std::size_t undrawn = UndrawnPrimitives::keptAside(geometry).size();
  if (undrawn != 0)
    found.push_back(Problem(Problem::UNDRAWN_PRIMITIVES, &geometry,
                            counted(undrawn, "primitive set reaches", "primitive sets reach") +
                                " past the vertex arrays: not drawn, but saved"));
  else if (geometry.getNumPrimitiveSets() == 0)
    found.push_back(Problem(Problem::NO_PRIMITIVES, &geometry, "No primitive sets: draws nothing"));
}

}

void checkGeometry(osg::Geometry& geometry, const AppliedLook& look, std::vector<Problem>& found) {
  checkPrimitives(geometry, found);
  checkArrays(geometry, found);
  checkNumbers(geometry, found);
  checkLighting(geometry, look, found);
  checkTriangles(geometry, found);
}
