#ifndef TESTS_SAMPLESCENES_H
#define TESTS_SAMPLESCENES_H

#include <osg/Geode>
#include <osg/Geometry>
#include <string>

/// A lit white box of the given size around the origin, under a geode
/// named "box".
osg::ref_ptr<osg::Geode> makeBoxScene(float size = 1.0f);

/// A geometry with the given vertices and one TRIANGLES primitive set.
osg::ref_ptr<osg::Geometry> makeGeometry(const std::string& name, const std::vector<osg::Vec3>& vertices);

/// Write a node to a file in the directory; the file's path.
std::string writeScene(const osg::Node& node, const std::string& directory, const std::string& name);

/// Path of a sample scene beside the project, or "" (with a note on
/// stderr) when the shared scenes are missing.
std::string sharedScene(const std::string& name);

#endif
