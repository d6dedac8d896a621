#ifndef TESTS_COUNTEDGEODE_H
#define TESTS_COUNTEDGEODE_H

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/NodeVisitor>

#include "SharedLevels.h"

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

/// The shared levels over a counted geode.
struct CountedLevels {
  osg::ref_ptr<osg::Group>        root;
  osg::ref_ptr<CountedGeode>      bottom;
  osg::ref_ptr<osg::Geometry>     triangle;
};

inline CountedLevels makeCountedLevels(int levels) {
  CountedLevels scene;
  scene.bottom = new CountedGeode;
  scene.root = makeSharedLevels(levels, scene.bottom);
  scene.triangle = scene.bottom->getDrawable(0)->asGeometry();
  return scene;
}

#endif
