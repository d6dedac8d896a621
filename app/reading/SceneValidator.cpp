#include "reading/SceneValidator.h"

#include <algorithm>
#include <osg/Geometry>
#include <osg/Group>
#include <unordered_set>
#include <vector>

namespace {

// One level of the walk: a node and the next of its children to visit.
struct Level {
  osg::Node* node;
  unsigned int nextChild;
};

// One past the highest vertex index that the primitive set uses; 0 when it
// uses none. Negative starts count as past every array.
unsigned long long verticesUsed(const osg::PrimitiveSet& primitives) {
  const unsigned long long PAST_EVERYTHING = ~0ull;
  switch (primitives.getType()) {
    case osg::PrimitiveSet::DrawArraysPrimitiveType: {
      const osg::DrawArrays& arrays = static_cast<const osg::DrawArrays&>(primitives);
      if (arrays.getCount() <= 0) return 0;
      if (arrays.getFirst() < 0) return PAST_EVERYTHING;
      return static_cast<unsigned long long>(arrays.getFirst()) + arrays.getCount();
    }
    case osg::PrimitiveSet::DrawArrayLengthsPrimitiveType: {
      const osg::DrawArrayLengths& lengths = static_cast<const osg::DrawArrayLengths&>(primitives);
      unsigned long long total = 0;
      for (GLsizei length : lengths) {
        if (length < 0) return PAST_EVERYTHING;
        total += static_cast<unsigned long long>(length);
      }
      if (total == 0) return 0;
      if (lengths.getFirst() < 0) return PAST_EVERYTHING;
      return static_cast<unsigned long long>(lengths.getFirst()) + total;
    }
    case osg::PrimitiveSet::MultiDrawArraysPrimitiveType:
      return PAST_EVERYTHING;  // no reader of the library makes them; not worth the risk
    default: {
      unsigned long long used = 0;
      const unsigned int count = primitives.getNumIndices();
      for (unsigned int i = 0; i < count; ++i) used = std::max(used, static_cast<unsigned long long>(primitives.index(i)) + 1);
      return used;
    }
  }
}

// Whether an array bound to the geometry has what its binding promises.
bool arrayCovers(const osg::Array* array, unsigned long long vertices, unsigned int primitiveSets) {
  if (!array) return true;
  const unsigned long long size = array->getNumElements();
  switch (array->getBinding()) {
    case osg::Array::BIND_PER_VERTEX:
      return size >= vertices;
    case osg::Array::BIND_OVERALL:
      return size >= 1;
    case osg::Array::BIND_PER_PRIMITIVE_SET:
      return size >= primitiveSets;
    default:
      return true;
  }
}

// Texture coordinates are drawn per vertex whatever binding they carry.
bool texCoordsCover(const osg::Array* array, unsigned long long vertices) {
  return !array || array->getNumElements() >= vertices;
}

}

SceneValidator::SceneValidator(unsigned int maxDepth) : maxDepth(maxDepth) {}

// A node reached again off the current path (a shared subtree) is fine and
// is not walked twice; reached again on the path, it contains itself. A
// node with one parent is reached only through it, so it can be reached
// neither twice nor on its own path, unless it is the top one: only the
// top and the nodes with several parents are remembered, and a big scene
// has few of those.
std::string SceneValidator::check(osg::Node& root) const {
  const auto canComeAgain = [&root](const osg::Node* node) { return node == &root || node->getNumParents() > 1; };
  std::vector<Level> path;
  std::unordered_set<const osg::Node*> onPath, finished;
  path.push_back(Level{&root, 0});
  onPath.insert(&root);
  while (!path.empty()) {
    Level& level = path.back();
    osg::Group* group = level.node->asGroup();
    if (group && level.nextChild < group->getNumChildren()) {
      osg::Node* child = group->getChild(level.nextChild++);
      if (!child) return "A group of the scene has an empty child.";
      const bool remembered = canComeAgain(child);
      if (remembered && onPath.count(child)) return "A group of the scene contains itself.";
      if (remembered && finished.count(child)) continue;
      if (path.size() >= maxDepth)
        return "The scene is nested deeper than " + std::to_string(maxDepth) + " levels.";
      path.push_back(Level{child, 0});
      if (remembered) onPath.insert(child);
      continue;
    }
    if (const osg::Geometry* geometry = level.node->asGeometry()) {
      const std::string fault = checkGeometry(*geometry);
      if (!fault.empty()) return fault;
    }
    if (canComeAgain(level.node)) {
      finished.insert(level.node);
      onPath.erase(level.node);
    }
    path.pop_back();
  }
  return "";
}

std::string SceneValidator::checkGeometry(const osg::Geometry& geometry) {
  unsigned long long used = 0;
  const unsigned int sets = geometry.getNumPrimitiveSets();
  for (unsigned int i = 0; i < sets; ++i) {
    const osg::PrimitiveSet* primitives = geometry.getPrimitiveSet(i);
    if (!primitives) return "A geometry of the scene has an empty primitive set.";
    used = std::max(used, verticesUsed(*primitives));
  }
  const osg::Array* vertices = geometry.getVertexArray();
  const unsigned long long available = vertices ? vertices->getNumElements() : 0;
  if (used > available)
    return "A geometry's primitives reach past its " + std::to_string(available) + " vertices.";
  const osg::Array* const fixedArrays[] = {geometry.getNormalArray(), geometry.getColorArray(),
                                           geometry.getSecondaryColorArray(), geometry.getFogCoordArray()};
  bool covered = true;
  for (const osg::Array* array : fixedArrays) covered = covered && arrayCovers(array, used, sets);
  for (const osg::ref_ptr<osg::Array>& array : geometry.getTexCoordArrayList())
    covered = covered && texCoordsCover(array.get(), used);
  for (const osg::ref_ptr<osg::Array>& array : geometry.getVertexAttribArrayList())
    covered = covered && arrayCovers(array.get(), used, sets);
  return covered ? "" : "A geometry's primitives reach past one of its per-vertex arrays.";
}
