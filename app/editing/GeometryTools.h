#ifndef GEOMETRYTOOLS_H
#define GEOMETRYTOOLS_H

#include <osg/Geometry>
#include <vector>

/// The library's tools, each run on a copy so that what it is given stays
/// as it is until an edit swaps the result in.

/// Whether every array bound per vertex holds a value for each vertex: the
/// library's tools read them as far as the vertices go, and past the end
/// of a shorter one.
bool arraysCoverVertices(const osg::Geometry& geometry);

/// A copy of the geometry with arrays and primitive sets of its own, which
/// the tools change.
osg::ref_ptr<osg::Geometry> workingCopy(const osg::Geometry& geometry);

/// The geometry simplified by osgUtil::Simplifier to about the share of
/// its triangles given (0 to 1).
osg::ref_ptr<osg::Geometry> simplifiedCopy(const osg::Geometry& geometry, double share);

/// The geometry with shared vertices and indexed primitive sets, as
/// osgUtil::IndexMeshVisitor makes it.
osg::ref_ptr<osg::Geometry> indexedCopy(const osg::Geometry& geometry);

/// The geometries below node, node included, each once.
std::vector<osg::Geometry*> geometriesBelow(osg::Node& node);

/// A pass of the optimizer the user may choose: what it is called, its
/// bit among the optimizer's options, and whether the library's default
/// runs it.
struct OptimizerPass {
  const char*  label;
  unsigned int option;
  bool         byDefault;
};

/// The passes offered, in the order the optimizer runs them.
const std::vector<OptimizerPass>& optimizerPasses();

/// The scene optimized by osgUtil::Optimizer with the passes given (its
/// OptimizationOptions); scene is a copy of the user's, changed in place.
void optimize(osg::Node& scene, unsigned int passes);

#endif
