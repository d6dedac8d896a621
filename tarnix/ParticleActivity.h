#ifndef TARNIX_PARTICLEACTIVITY_H
#define TARNIX_PARTICLEACTIVITY_H

#include <osg/Node>
#include <osg/observer_ptr>
#include <vector>

namespace osgParticle {
class ParticleProcessor;
class ParticleSystemUpdater;
}

namespace tarnix {

/// Whether the particle effects of some scenes still change them from one
/// frame to the next. Emitters, programs and particle system updaters do
/// their work while the scene is culled, not in the update traversal, so
/// the library's test for a frame (update callbacks, nodes asking for
/// update traversals) never sees them: without frames of their own the
/// particles stand still. The effects are gathered once per set of scenes
/// and again after forget(); whether they are still busy is asked anew
/// each time.
class ParticleActivity {
  typedef std::vector<osg::observer_ptr<osg::Node> > Scenes;
  typedef std::vector<osg::observer_ptr<osgParticle::ParticleProcessor> > Processors;
  typedef std::vector<osg::observer_ptr<osgParticle::ParticleSystemUpdater> > Updaters;
  Scenes      gatheredFrom;  // the scenes the effects below were found in
  Processors  processors;    // their emitters and programs
  Updaters    updaters;      // their particle system updaters
  bool        stale;         // the scenes may have changed inside since
public:
  ParticleActivity();

  /// Whether the frame after the given one (the number of the last frame
  /// rendered) would emit, move or age a particle in the scenes.
  bool busy(const std::vector<osg::Node*>& scenes, unsigned int frame);

  /// The scenes may have changed inside: gather their effects again.
  void forget();
private:
  bool sameScenes(const std::vector<osg::Node*>& scenes) const;
  void gather(const std::vector<osg::Node*>& scenes);
  bool anyProcessorBusy(unsigned int frame) const;
  bool anyUpdaterBusy(unsigned int frame) const;
};

}

#endif
