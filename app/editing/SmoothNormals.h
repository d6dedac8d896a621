#ifndef SMOOTHNORMALS_H
#define SMOOTHNORMALS_H

#include <osg/Geometry>

/// Normals for the geometry as the library's smoothing visitor makes them,
/// one per vertex, the mean of the triangles' around it; the geometry stays
/// as it is. NULL when it has no triangles to make them from.
osg::ref_ptr<osg::Array> smoothNormalsOf(const osg::Geometry& geometry);

#endif
