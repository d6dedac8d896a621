#ifndef SCENECHECK_H
#define SCENECHECK_H

#include <chrono>
#include <osg/Node>
#include <osg/StateSet>
#include <osg/ref_ptr>
#include <unordered_set>
#include <vector>

#include "problems/AppliedLook.h"
#include "problems/Problem.h"

/// The check of a scene for what is wrong with its data, done a slice at a
/// time so that the window answers between slices, as the views draw a
/// large scene a part per frame. Each node and drawable is looked at once,
/// with the state that applies along the first path that reaches it; the
/// state sets are compared with one another when every node has been seen.
/// The check holds the objects it has yet to look at: an edit of the scene
/// asks for a new check rather than going on with this one.
class SceneCheck {
  struct Pending {
    osg::ref_ptr<osg::Node> node;
    AppliedLook             look;  // what applies above the node
  };
  struct Owned {
    osg::ref_ptr<osg::Node> owner;
    osg::StateSet*          stateSet;  // the owner's, held by it
  };
  osg::ref_ptr<osg::Node>              root;
  std::vector<Pending>                 pending;   // to look at, the next last
  std::unordered_set<const osg::Node*> seen;
  std::vector<Owned>                   stateSets; // every state set with its owners, in the order found
  std::vector<Problem>                 problems;
  bool                                 finished;
  SceneCheck(const SceneCheck&);
  SceneCheck& operator=(const SceneCheck&);
  void look(const Pending& at);
  void checkNode(osg::Node& node, const AppliedLook& look);
  void checkTextures(osg::Node& owner, const osg::StateSet& stateSet);
  void findUnsharedStateSets();
public:
  /// A check of the scene below root, not yet begun.
  explicit SceneCheck(osg::Node* root);

  /// Go on with the check for about the time given; true when it is done.
  bool step(std::chrono::steady_clock::duration slice);

  /// Whether every object has been looked at.
  bool isFinished() const { return finished; }

  /// What was found so far, in the order of the scene; whole once finished.
  const std::vector<Problem>& getProblems() const { return problems; }

  /// The whole check of a scene at once.
  static std::vector<Problem> of(osg::Node* root);
};

#endif
