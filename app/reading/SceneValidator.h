#ifndef SCENEVALIDATOR_H
#define SCENEVALIDATOR_H

#include <string>
#include <vector>

namespace osg {
class Geometry;
class Node;
}

/// Looks for what makes the library's own traversals crash after a reader
/// has "successfully" built a scene: a group that contains itself (every
/// recursive visitor overflows its stack), nesting deeper than the
/// traversals' stacks hold, and primitive sets whose ranges or indices run
/// past the geometry's vertices or per-vertex arrays (the bound computation
/// reads past the array). The walk itself keeps its path on the heap.
class SceneValidator {
  unsigned int maxDepth;  // levels of nesting accepted, the root being 1
public:
  /// Nesting accepted unless said otherwise.
  static const unsigned int DEFAULT_MAX_DEPTH = 1000;

  explicit SceneValidator(unsigned int maxDepth = DEFAULT_MAX_DEPTH);

  /// Why the scene is not safe to use, or "" when it is. With drawnInPart,
  /// a geometry whose only fault is primitive sets that reach past its
  /// arrays is not refused but added there, once: drawn without those sets
  /// it is safe.
  std::string check(osg::Node& root, std::vector<osg::Geometry*>* drawnInPart = NULL) const;

  /// Why the geometry's primitives are not safe to draw, or "" when they are.
  static std::string checkGeometry(const osg::Geometry& geometry);

  /// The places, in the geometry's list, of the primitive sets that reach
  /// past one of its arrays.
  static std::vector<unsigned int> primitiveSetsPastArrays(const osg::Geometry& geometry);
private:
  static std::string judgeGeometry(const osg::Geometry& geometry, std::vector<unsigned int>& past);
};

#endif
