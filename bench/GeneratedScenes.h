#ifndef BENCH_GENERATEDSCENES_H
#define BENCH_GENERATEDSCENES_H

#include <osg/Geometry>
#include <osg/Group>

/// A scene of about the given number of objects (nodes and drawables), in
/// groups of a hundred blocks below the top group; each block is a named
/// group holding an unnamed geode of two geometries (one named) and an
/// unnamed transform.
osg::ref_ptr<osg::Group> makeScene(int objects);

/// A geometry of the given number of points.
osg::ref_ptr<osg::Geometry> makeBigGeometry(int vertexCount);

#endif
