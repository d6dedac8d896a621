#ifndef BENCH_GENERATEDSCENES_H
#define BENCH_GENERATEDSCENES_H

#include <osg/Geometry>
#include <osg/Group>

/// A scene of about the given number of objects (nodes and drawables), in
/// groups of a hundred blocks below the top group; each block is a named
/// group holding an unnamed geode of two geometries (one named) and an
/// unnamed transform.
osg::ref_ptr<osg::Group> makeScene(int objects);

/// Groups named "level 0" down to "level <levels - 1>", each holding the
/// next twice, the last one holding twice a geode of one triangle: the
/// triangle is drawn along 2^levels paths, from a file of a few kilobytes.
osg::ref_ptr<osg::Group> makeSharedLevels(int levels);

/// A geometry of the given number of points.
osg::ref_ptr<osg::Geometry> makeBigGeometry(int vertexCount);

#endif
