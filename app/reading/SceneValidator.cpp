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

const unsigned long long UNLIMITED = ~0ull;

// How far the geometry's arrays reach: the vertices, the elements of the
// shortest array drawn per vertex (the vertices among them), those of the
// shortest array drawn per primitive set, and whether an array drawn
// overall is empty, which every draw of the geometry reads past.
struct ArrayReach {
  unsigned long long vertices;
  unsigned long long perVertex;
  unsigned long long perPrimitiveSet;
  bool emptyOverall;

  explicit ArrayReach(const osg::Geometry& geometry)
      : vertices(geometry.getVertexArray() ? geometry.getVertexArray()->getNumElements() : 0), perVertex(vertices),
        perPrimitiveSet(UNLIMITED), emptyOverall(false) {
    const osg::Array* const fixedArrays[] = {geometry.getNormalArray(), geometry.getColorArray(),
                                             geometry.getSecondaryColorArray(), geometry.getFogCoordArray()};
    for (const osg::Array* array : fixedArrays) add(array);
    for (const osg::ref_ptr<osg::Array>& array : geometry.getVertexAttribArrayList()) add(array.get());
    // Texture coordinates are drawn per vertex whatever binding they carry.
    for (const osg::ref_ptr<osg::Array>& array : geometry.getTexCoordArrayList())
      if (array.valid()) perVertex = std::min<unsigned long long>(perVertex, array->getNumElements());
  }

  void add(const osg::Array* array) {
    if (!array) return;
    const unsigned long long size = array->getNumElements();
    switch (array->getBinding()) {
      case osg::Array::BIND_PER_VERTEX:
        perVertex = std::min(perVertex, size);
        break;
      case osg::Array::BIND_OVERALL:
        emptyOverall = emptyOverall || size == 0;
        break;
      case osg::Array::BIND_PER_PRIMITIVE_SET:
        perPrimitiveSet = std::min(perPrimitiveSet, size);
        break;
      default:
        break;
    }
  }

};

}

SceneValidator::SceneValidator(unsigned int maxDepth) : maxDepth(maxDepth) {}

// A node reached again off the current path (a shared subtree) is fine and
// is not walked twice; reached again on the path, it contains itself. A
// node with one parent is reached only through it, so it can be reached
// neither twice nor on its own path, unless it is the top one: only the
// top and the nodes with several parents are remembered, and a big scene
// has few of those.
std::string SceneValidator::check(osg::Node& root, std::vector<osg::Geometry*>* drawnInPart) const {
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
    if (osg::Geometry* geometry = level.node->asGeometry()) {
      std::vector<unsigned int> past;
      const std::string fault = judgeGeometry(*geometry, past);
      if (!fault.empty() && !(drawnInPart && !past.empty())) return fault;
      if (!fault.empty()) drawnInPart->push_back(geometry);
    }
    if (canComeAgain(level.node)) {
      finished.insert(level.node);
      onPath.erase(level.node);
    }
    path.pop_back();
  }
  return "";
}

// One look at each set: why the geometry is not safe to draw, and the
// places of the sets that reach past one of its arrays. Those are none
// where no choice of sets would be safe.
std::string SceneValidator::judgeGeometry(const osg::Geometry& geometry, std::vector<unsigned int>& past) {
  const std::string pastArray = "A geometry's primitives reach past one of its per-vertex arrays.";
  const unsigned int sets = geometry.getNumPrimitiveSets();
  for (unsigned int i = 0; i < sets; ++i)
    if (!geometry.getPrimitiveSet(i)) return "A geometry of the scene has an empty primitive set.";
  const ArrayReach reach(geometry);
  if (reach.emptyOverall) return pastArray;
  unsigned long long used = 0;
  for (unsigned int i = 0; i < sets; ++i) {
    const unsigned long long setUses = verticesUsed(*geometry.getPrimitiveSet(i));
    used = std::max(used, setUses);
    if (setUses > reach.perVertex || i >= reach.perPrimitiveSet) past.push_back(i);
  }
  if (used > reach.vertices)
    return "A geometry's primitives reach past its " + std::to_string(reach.vertices) + " vertices.";
  return past.empty() ? "" : pastArray;
}

std::string SceneValidator::checkGeometry(const osg::Geometry& geometry) {
  std::vector<unsigned int> past;
  return judgeGeometry(geometry, past);
}

std::vector<unsigned int> SceneValidator::primitiveSetsPastArrays(const osg::Geometry& geometry) {
  std::vector<unsigned int> past;
  judgeGeometry(geometry, past);
  return past;
}
