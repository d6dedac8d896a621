/*
 * Builds small scenes in memory for tests, writes scenes to disk and finds the shared sample
 * files. Scenes are returned in ref_ptrs, so they live as long as the caller holds them. Both file
 * functions report failure as an empty path, which callers must check before use.
 */
#include "ParticleScene.h"
#include "SampleScenes.h"

#include <cstdio>
#include <osg/ShapeDrawable>
#include <osgDB/WriteFile>
#include <osgParticle/RandomRateCounter>
#include <osgParticle/ParticleSystemUpdater>
#include <unistd.h>

osg::ref_ptr<osg::Geode> makeBoxScene(float size) {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->setName("box");
  // The cube is centred on the origin, with size as its edge length: size 2 reaches from -1 to 1
  // on each axis.
  osg::ref_ptr<osg::ShapeDrawable> box = new osg::ShapeDrawable(new osg::Box(osg::Vec3(), size));
  box->setColor(osg::Vec4(1, 1, 1, 1));
  geode->addDrawable(box.get());
  return geode;
}

ParticleScene makeParticleScene() {
  ParticleScene scene;
  scene.system = new osgParticle::ParticleSystem;
  // Half a second of life at the steady 50 particles per second set below keeps about 25 alive at
  // a time.
  scene.system->getDefaultParticleTemplate().setLifeTime(0.5);
  scene.emitter = new osgParticle::ModularEmitter;
  scene.emitter->setParticleSystem(scene.system.get());
  osg::ref_ptr<osgParticle::RandomRateCounter> rate = new osgParticle::RandomRateCounter;
  // Equal bounds take the randomness out of the rate.
  rate->setRateRange(50, 50);
  scene.emitter->setCounter(rate.get());
  osg::ref_ptr<osgParticle::ParticleSystemUpdater> updater = new osgParticle::ParticleSystemUpdater;
  updater->addParticleSystem(scene.system.get());
  scene.drawn = new osg::Geode;
  scene.drawn->addDrawable(scene.system.get());
  scene.root = new osg::Group;
  scene.root->addChild(makeBoxScene().get());
  scene.root->addChild(scene.emitter.get());
  // The updater is not part of the returned struct; root's reference alone keeps it alive.
  scene.root->addChild(updater.get());
  scene.root->addChild(scene.drawn.get());
  return scene;
}

osg::ref_ptr<osg::Geometry> makeGeometry(const std::string& name, const std::vector<osg::Vec3>& vertices) {
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  geometry->setName(name);
  osg::ref_ptr<osg::Vec3Array> array = new osg::Vec3Array(vertices.begin(), vertices.end());
  geometry->setVertexArray(array.get());
  // Every three vertices make one separate triangle, so 6 vertices give two.
  geometry->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size())));
  return geometry;
}

std::string writeScene(const osg::Node& node, const std::string& directory, const std::string& name) {
  const std::string path = directory + "/" + name;
  // The extension in name selects the writer plug-in, and so the format.
  return osgDB::writeNodeFile(node, path) ? path : std::string();
}

std::string sharedScene(const std::string& name) {
  const std::string path = std::string(SGE_SHARED_SCENES) + "/" + name;
  if (access(path.c_str(), R_OK) == 0) return path;
  std::fprintf(stderr, "note: the shared sample scene %s is missing; the test that needs it is skipped\n",
               path.c_str());
  return "";
}
