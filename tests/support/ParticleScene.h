#ifndef PARTICLESCENE_H
#define PARTICLESCENE_H

// Apart from the other sample scenes: the particle headers name the
// library's PI, which the toolkit's headers turn into a number, so only
// tests that need particles include them, ahead of the toolkit.
#include <osg/Geode>
#include <osg/Group>
#include <osgParticle/ModularEmitter>
#include <osgParticle/ParticleSystem>

/// A particle effect beside the box: an endless emitter of short-lived
/// particles, the updater that moves them, and the geode that draws them.
struct ParticleScene {
  osg::ref_ptr<osg::Group>                    root;
  osg::ref_ptr<osgParticle::ModularEmitter>   emitter;
  osg::ref_ptr<osgParticle::ParticleSystem>   system;
  osg::ref_ptr<osg::Geode>                    drawn;   // holds the system
};
ParticleScene makeParticleScene();

#endif
