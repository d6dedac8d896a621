/*
 * Checks, copies, simplifies, indexes and optimizes geometry with the osgUtil tools, and collects
 * the geometries of a graph. The simplifying and indexing functions work on a workingCopy and
 * return it, whereas optimize changes the scene it is given. arraysCoverVertices is the check to
 * make before a tool runs.
 */
#include "editing/GeometryTools.h"

#include <osgUtil/MeshOptimizers>
#include <osgUtil/Optimizer>
#include <osgUtil/Simplifier>
#include <set>

bool arraysCoverVertices(const osg::Geometry& geometry) {
  // Without a vertex array the count is 0, no array can be shorter, and the answer is true.
  const unsigned int vertices = geometry.getVertexArray() ? geometry.getVertexArray()->getNumElements() : 0;
  std::vector<const osg::Array*> arrays = {geometry.getNormalArray(), geometry.getColorArray(),
                                           geometry.getSecondaryColorArray(), geometry.getFogCoordArray()};
  for (unsigned int unit = 0; unit < geometry.getNumTexCoordArrays(); ++unit)
    arrays.push_back(geometry.getTexCoordArray(unit));
  for (unsigned int index = 0; index < geometry.getNumVertexAttribArrays(); ++index)
    arrays.push_back(geometry.getVertexAttribArray(index));
  // Absent arrays and other bindings are skipped: with 8 vertices, 6 normals bound per vertex
  // fail, but a single colour bound overall passes. Longer arrays pass too.
  for (const osg::Array* array : arrays)
    if (array && array->getBinding() == osg::Array::BIND_PER_VERTEX && array->getNumElements() < vertices)
      return false;
  return true;
}

osg::ref_ptr<osg::Geometry> workingCopy(const osg::Geometry& geometry) {
  // Only arrays and primitive sets are duplicated; the state set stays shared with the original,
  // so a tool must not change it.
  return new osg::Geometry(geometry, osg::CopyOp::DEEP_COPY_ARRAYS | osg::CopyOp::DEEP_COPY_PRIMITIVES);
}

osg::ref_ptr<osg::Geometry> simplifiedCopy(const osg::Geometry& geometry, double share) {
  osg::ref_ptr<osg::Geometry> copy = workingCopy(geometry);
  // A share of 0.5 aims at about 500 of 1000 triangles.
  osgUtil::Simplifier simplifier(share);
  simplifier.simplify(*copy);
  return copy;
}

osg::ref_ptr<osg::Geometry> indexedCopy(const osg::Geometry& geometry) {
  osg::ref_ptr<osg::Geometry> copy = workingCopy(geometry);
  osgUtil::IndexMeshVisitor indexer;
  indexer.makeMesh(*copy);
  return copy;
}

std::vector<osg::Geometry*> geometriesBelow(osg::Node& node) {
  std::vector<osg::Geometry*> found;
  std::set<const osg::Node*> seen;
  // An explicit stack replaces recursion, so a deep graph can't exhaust the call stack.
  std::vector<osg::Node*> pending(1, &node);
  while (!pending.empty()) {
    osg::Node* next = pending.back();
    pending.pop_back();
    // insert reports false for a node met before, which keeps a node with several parents from
    // being listed or descended into twice.
    if (!next || !seen.insert(next).second) continue;
    if (osg::Geometry* geometry = next->asGeometry()) found.push_back(geometry);
    // Children are pushed last to first so that the first is popped first, which lists the
    // geometries in the order of the tree.
    if (osg::Group* group = next->asGroup())
      for (unsigned int i = group->getNumChildren(); i-- > 0;) pending.push_back(group->getChild(i));
  }
  return found;
}

const std::vector<OptimizerPass>& optimizerPasses() {
  typedef osgUtil::Optimizer O;
  // Built once, on the first call, so the returned reference stays valid. An option may hold more
  // than one bit: the vertex cache entry joins two, which are switched together.
  static const std::vector<OptimizerPass> passes = {
      {"Flatten static transforms", O::FLATTEN_STATIC_TRANSFORMS, true},
      {"Remove redundant nodes", O::REMOVE_REDUNDANT_NODES, true},
      {"Remove loaded proxy nodes", O::REMOVE_LOADED_PROXY_NODES, true},
      {"Combine adjacent LODs", O::COMBINE_ADJACENT_LODS, true},
      {"Share duplicate state", O::SHARE_DUPLICATE_STATE, true},
      {"Merge geometry", O::MERGE_GEOMETRY, true},
      {"Merge geodes", O::MERGE_GEODES, false},
      {"Check geometry", O::CHECK_GEOMETRY, true},
      {"Make triangle strips", O::TRISTRIP_GEOMETRY, false},
      {"Spatialize groups", O::SPATIALIZE_GROUPS, false},
      {"Optimize texture settings", O::OPTIMIZE_TEXTURE_SETTINGS, true},
      {"Index meshes", O::INDEX_MESH, false},
      {"Order vertices for the cache", O::VERTEX_POSTTRANSFORM | O::VERTEX_PRETRANSFORM, false},
      {"Tessellate polygons", O::TESSELLATE_GEOMETRY, true}};
  return passes;
}

// passes is the bitwise OR of the chosen option values.
void optimize(osg::Node& scene, unsigned int passes) {
  osgUtil::Optimizer optimizer;
  optimizer.optimize(&scene, passes);
}
