#include "ParticleActivity.h"

#include <osg/NodeVisitor>
#include <osgParticle/ParticleProcessor>
#include <osgParticle/ParticleSystem>
#include <osgParticle/ParticleSystemUpdater>
#include <unordered_set>

namespace tarnix {

namespace {

// Finds the emitters, programs and updaters, wherever the scene hides them,
// including under switched-off children: switching one on must not need a
// new search. Each node is searched once, however many parents share it.
class EffectFinder : public osg::NodeVisitor {
  std::unordered_set<const osg::Node*> searched;
public:
  std::vector<osgParticle::ParticleProcessor*> processors;
  std::vector<osgParticle::ParticleSystemUpdater*> updaters;

  EffectFinder() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}

  void apply(osg::Node& node) override {
    if (!searched.insert(&node).second) return;
    if (osgParticle::ParticleProcessor* processor = dynamic_cast<osgParticle::ParticleProcessor*>(&node))
      processors.push_back(processor);
    else if (osgParticle::ParticleSystemUpdater* updater = dynamic_cast<osgParticle::ParticleSystemUpdater*>(&node))
      updaters.push_back(updater);
    traverse(node);
  }
};

// A system that freezes when culled is left alone by its emitters and
// updaters once no frame has drawn it for two frames: an effect out of
// every view costs no frames.
bool changes(const osgParticle::ParticleSystem* system, unsigned int frame) {
  if (!system || system->isFrozen()) return false;
  return !system->getFreezeOnCull() || frame <= system->getLastFrameNumber() + 2;
}

// A processor without an end, or one whose time has not run out, emits or
// moves particles; one that resets starts again.
bool processorBusy(const osgParticle::ParticleProcessor& processor, unsigned int frame) {
  if (!processor.isEnabled() || !changes(processor.getParticleSystem(), frame)) return false;
  return processor.isEndless() || processor.isAlive() || processor.getResetTime() > 0.0;
}

// An updater ages and moves the live particles of its systems.
bool updaterBusy(const osgParticle::ParticleSystemUpdater& updater, unsigned int frame) {
  for (unsigned int i = 0; i < updater.getNumParticleSystems(); ++i) {
    const osgParticle::ParticleSystem* system = updater.getParticleSystem(i);
    if (changes(system, frame) && !system->areAllParticlesDead()) return true;
  }
  return false;
}

}

ParticleActivity::ParticleActivity() : stale(true) {}

bool ParticleActivity::busy(const std::vector<osg::Node*>& scenes, unsigned int frame) {
  if (stale || !sameScenes(scenes)) gather(scenes);
  return anyProcessorBusy(frame) || anyUpdaterBusy(frame);
}

void ParticleActivity::forget() {
  stale = true;
}

bool ParticleActivity::sameScenes(const std::vector<osg::Node*>& scenes) const {
  if (scenes.size() != gatheredFrom.size()) return false;
  for (std::size_t i = 0; i < scenes.size(); ++i)
    if (gatheredFrom[i].get() != scenes[i]) return false;
  return true;
}

void ParticleActivity::gather(const std::vector<osg::Node*>& scenes) {
  EffectFinder finder;
  gatheredFrom.assign(scenes.begin(), scenes.end());
  for (osg::Node* scene : scenes)
    if (scene) scene->accept(finder);
  processors.assign(finder.processors.begin(), finder.processors.end());
  updaters.assign(finder.updaters.begin(), finder.updaters.end());
  stale = false;
}

bool ParticleActivity::anyProcessorBusy(unsigned int frame) const {
  for (const osg::observer_ptr<osgParticle::ParticleProcessor>& processor : processors)
    if (processor.valid() && processorBusy(*processor, frame)) return true;
  return false;
}

bool ParticleActivity::anyUpdaterBusy(unsigned int frame) const {
  for (const osg::observer_ptr<osgParticle::ParticleSystemUpdater>& updater : updaters)
    if (updater.valid() && updaterBusy(*updater, frame)) return true;
  return false;
}

}
