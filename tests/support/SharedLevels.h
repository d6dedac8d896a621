#ifndef SHAREDLEVELS_H
#define SHAREDLEVELS_H

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/NodeVisitor>

/// A geode that counts what is done to it: each visit of a visitor, each
/// question of the walks that go down a scene themselves, each sizing of
/// its buffers. A walk that goes down every path of a shared scene does
/// these once per path; one that goes down each node once, once.
class CountedGeode : public osg::Geode {
public:
  unsigned long long touches = 0;

  void accept(osg::NodeVisitor& visitor) override {
    ++touches;
    osg::Geode::accept(visitor);
  }
  osg::Group* asGroup() override {
    ++touches;
    return osg::Geode::asGroup();
  }
  void resizeGLObjectBuffers(unsigned int contexts) override {
    ++touches;
    osg::Geode::resizeGLObjectBuffers(contexts);
  }
protected:
  ~CountedGeode() override {}
};

/// Levels groups, each holding the next twice, over one counted geode
/// with one triangle (0,0,0), (1,0,0), (0,0,1): 2^levels paths to it.
struct SharedLevels {
  osg::ref_ptr<osg::Group>        root;
  osg::ref_ptr<CountedGeode>      bottom;
  osg::ref_ptr<osg::Geometry>     triangle;
};

inline SharedLevels makeSharedLevels(int levels) {
  SharedLevels scene;
  osg::ref_ptr<osg::Vec3Array> corners = new osg::Vec3Array;
  corners->push_back(osg::Vec3(0, 0, 0));
  corners->push_back(osg::Vec3(1, 0, 0));
  corners->push_back(osg::Vec3(0, 0, 1));
  scene.triangle = new osg::Geometry;
  scene.triangle->setVertexArray(corners.get());
  scene.triangle->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLES, 0, 3));
  scene.bottom = new CountedGeode;
  scene.bottom->addDrawable(scene.triangle.get());
  osg::ref_ptr<osg::Node> below = scene.bottom;
  for (int i = levels - 1; i >= 0; --i) {
    osg::ref_ptr<osg::Group> level = new osg::Group;
    level->addChild(below.get());
    level->addChild(below.get());
    below = level;
  }
  scene.root = below->asGroup();
  return scene;
}

#endif
