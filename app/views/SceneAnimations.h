#ifndef SCENEANIMATIONS_H
#define SCENEANIMATIONS_H

#include <osg/Node>
#include <osg/ref_ptr>
#include <osgAnimation/Animation>
#include <osgAnimation/BasicAnimationManager>
#include <string>
#include <vector>

/// One animation of a scene and the manager that plays it, found among the
/// update callbacks of the scene's nodes. Playing changes what the views
/// show and nothing that a save writes: the time an animation started at
/// is the manager's business, and the values it plays are kept as read by
/// the document.
struct SceneAnimation {
  osg::ref_ptr<osgAnimation::BasicAnimationManager> manager;
  osg::ref_ptr<osgAnimation::Animation>             animation;

  /// The animation's name, or "Animation n" (n from 1) for one without.
  std::string label(size_t index) const;

  /// How long the animation lasts, in seconds.
  double duration() const;

  /// Whether the manager plays it now.
  bool isPlaying() const;

  /// Play it from the start at the simulation time now.
  void play(double now) const;

  /// Stop playing it; the views keep the pose it reached.
  void stop() const;

  /// Where it is at the simulation time now, in seconds from its start,
  /// within its duration.
  double timeAt(double now) const;

  /// Make it be at time (seconds from its start) at the simulation time
  /// now, playing it if it was not: the library cannot seek, so the start
  /// moves instead.
  void showAt(double time, double now) const;
};

/// Every animation of every animation manager below root, in the order of
/// the scene and of each manager's list.
std::vector<SceneAnimation> findAnimations(osg::Node& root);

#endif
