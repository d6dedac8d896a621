/*
 * Builds a small scene graph from the bottom up, doubling the paths to one triangle at each level.
 */
#include "SharedLevels.h"

#include <osg/Geometry>
#include <string>

osg::ref_ptr<osg::Group> makeSharedLevels(int levels, osg::ref_ptr<osg::Geode> bottom) {
  osg::ref_ptr<osg::Vec3Array> corners = new osg::Vec3Array;
  corners->push_back(osg::Vec3(0, 0, 0));
  corners->push_back(osg::Vec3(1, 0, 0));
  corners->push_back(osg::Vec3(0, 0, 1));
  osg::ref_ptr<osg::Geometry> triangle = new osg::Geometry;
  triangle->setVertexArray(corners.get());
  triangle->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLES, 0, 3));
  bottom->addDrawable(triangle.get());
  osg::ref_ptr<osg::Node> below = bottom;
  osg::ref_ptr<osg::Group> level;
  // Counts down so that the group returned is level 0; with levels 0 nothing is made and the
  // result is null.
  for (int i = levels - 1; i >= 0; --i) {
    level = new osg::Group;
    level->setName("level " + std::to_string(i));
    level->addChild(below.get());
    level->addChild(below.get());
    below = level;
  }
  return level;
}
