/*
 * Finds a scene's animations and steers their playback through their start times. findAnimations
 * walks the graph, gathers managers from update callbacks and pairs each with the animations it
 * lists. Callers pass the simulation time, and an animation's position is that time less its
 * start.
 */
#include "views/SceneAnimations.h"

#include <algorithm>
#include <cmath>
#include <osg/NodeVisitor>
#include <osgAnimation/Animation>
#include <osgAnimation/BasicAnimationManager>

namespace {

// Collects the managers among the update callbacks, each once however many
// paths lead to its node.
class ManagerFinder : public osg::NodeVisitor {
public:
  std::vector<osgAnimation::BasicAnimationManager*> managers;

  // Children that a switch has turned off are searched too.
  ManagerFinder() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}

  void apply(osg::Node& node) override {
    // Callbacks form a chain, so a manager nested behind another callback is found as well.
    for (osg::Callback* callback = node.getUpdateCallback(); callback; callback = callback->getNestedCallback()) {
      osgAnimation::BasicAnimationManager* manager = dynamic_cast<osgAnimation::BasicAnimationManager*>(callback);
      if (manager && std::find(managers.begin(), managers.end(), manager) == managers.end()) managers.push_back(manager);
    }
    traverse(node);
  }
};

}

std::string SceneAnimation::label(size_t index) const {
  return animation->getName().empty() ? "Animation " + std::to_string(index + 1) : animation->getName();
}

double SceneAnimation::duration() const {
  return animation->getDuration();
}

bool SceneAnimation::isPlaying() const {
  return manager->isPlaying(animation.get());
}

void SceneAnimation::play(double now) const {
  manager->playAnimation(animation.get());
  // Set after playAnimation, which gives the animation a start time of its own.
  animation->setStartTime(now);
}

void SceneAnimation::stop() const {
  manager->stopAnimation(animation.get());
}

double SceneAnimation::timeAt(double now) const {
  const double length = duration();
  const double played = now - animation->getStartTime();
  // Leaves before fmod, which would give NaN for a zero length.
  if (length <= 0) return 0;
  // With length 4 and start 10, now 19 gives 1 in a loop and 4 otherwise.
  if (animation->getPlayMode() == osgAnimation::Animation::LOOP) return std::fmod(std::max(played, 0.0), length);
  return std::min(std::max(played, 0.0), length);
}

void SceneAnimation::showAt(double time, double now) const {
  if (!isPlaying()) manager->playAnimation(animation.get());
  // For time 1.5 at now 20 the start becomes 18.5.
  animation->setStartTime(now - time);
}

std::vector<SceneAnimation> findAnimations(osg::Node& root) {
  ManagerFinder finder;
  root.accept(finder);
  std::vector<SceneAnimation> animations;
  for (osgAnimation::BasicAnimationManager* manager : finder.managers)
    for (const osg::ref_ptr<osgAnimation::Animation>& animation : manager->getAnimationList())
      animations.push_back(SceneAnimation{manager, animation});
  return animations;
}
