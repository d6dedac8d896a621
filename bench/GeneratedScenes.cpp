/*
 * Builds benchmark scenes in memory, the same for the same argument. makeScene hangs the blocks of
 * makeBlock below intermediate groups, and all their geometries share one triangle's vertex array,
 * so objects multiply while vertex data does not. makeBigGeometry instead puts many vertices into
 * a single geometry.
 */
#include "GeneratedScenes.h"

#include <osg/Geode>
#include <osg/MatrixTransform>
#include <string>

namespace {

// Objects of one building block: a named group holding an unnamed geode of
// two geometries (one named) and an unnamed transform.
const int OBJECTS_PER_BLOCK = 5;
// Benchmarks pick child 50 of a group, so this must stay above 50.
const int BLOCKS_PER_GROUP = 100;

osg::ref_ptr<osg::Group> makeBlock(int index, osg::Vec3Array* vertices) {
  osg::ref_ptr<osg::Group> block = new osg::Group;
  block->setName("block " + std::to_string(index));
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  for (int g = 0; g < 2; ++g) {
    osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
    if (g == 0) geometry->setName("part " + std::to_string(index));
    geometry->setVertexArray(vertices);
    geometry->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLES, 0, 3));
    geode->addDrawable(geometry.get());
  }
  block->addChild(geode.get());
  // HandlesBench drags this transform, finding it as child 1, after the geode.
  block->addChild(new osg::MatrixTransform);
  return block;
}

}

osg::ref_ptr<osg::Group> makeScene(int objects) {
  osg::ref_ptr<osg::Vec3Array> triangle = new osg::Vec3Array;
  triangle->push_back(osg::Vec3(0, 0, 0));
  triangle->push_back(osg::Vec3(1, 0, 0));
  triangle->push_back(osg::Vec3(0, 1, 0));
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  osg::ref_ptr<osg::Group> group;
  // The division drops a remainder: 12 objects give two blocks, fewer than 5 an empty top group.
  for (int b = 0; b < objects / OBJECTS_PER_BLOCK; ++b) {
    // Block 0 opens the first group, so group is set before its first use.
    if (b % BLOCKS_PER_GROUP == 0) {
      group = new osg::Group;
      scene->addChild(group.get());
    }
    group->addChild(makeBlock(b, triangle.get()).get());
  }
  return scene;
}

osg::ref_ptr<osg::Geometry> makeBigGeometry(int vertexCount) {
  osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array(vertexCount);
  // Dividing by i + 1 keeps z finite at vertex 0, where it is 1.
  for (int i = 0; i < vertexCount; ++i) (*vertices)[i].set(i * 0.001f, -i * 0.5f, 1.0f / (i + 1));
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  geometry->setVertexArray(vertices.get());
  geometry->addPrimitiveSet(new osg::DrawArrays(GL_POINTS, 0, vertexCount));
  return geometry;
}

