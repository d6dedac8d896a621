#ifndef SCENECHECK_H
#define SCENECHECK_H

#include <chrono>
#include <map>
#include <osg/Geometry>
#include <osg/Transform>
#include <string>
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
    AppliedLook             look;        // what applies above the node
    osg::Transform*         scaling;     // the nearest transform above that scales, or NULL; held by the scene
    bool                    inSkeleton;  // a skeleton is above
  };
  struct Owned {
    osg::ref_ptr<osg::Node> owner;
    osg::StateSet*          stateSet;  // the owner's, held by it
  };
  osg::ref_ptr<osg::Node>              root;
  std::vector<Pending>                 pending;   // to look at, the next last
  std::unordered_set<const osg::Node*> seen;
  std::vector<Owned>                   stateSets; // every state set with its owners, in the order found
  struct FirstImage {
    const osg::Image*       image;  // held by the owner's state set
    osg::ref_ptr<osg::Node> owner;
  };
  std::map<std::string, FirstImage>    images;    // the first image of each file name, and whose it is
  std::unordered_set<const osg::Transform*> scalesTold;  // transforms told of scaling unnormalized normals
  std::vector<osg::Geometry*>          geometries; // every geometry, for the bounds of the whole; held by the scene
  std::vector<Problem>                 problems;
  bool                                 finished;
  SceneCheck(const SceneCheck&);
  SceneCheck& operator=(const SceneCheck&);
  void look(const Pending& at);
  void checkNode(osg::Node& node, const Pending& at, const AppliedLook& look);
  void checkScaledNormals(osg::Geometry& geometry, const Pending& at, const AppliedLook& look);
  void checkTextures(osg::Node& owner, const osg::StateSet& stateSet);
  void checkImage(osg::Node& owner, const osg::Texture& texture, unsigned int index);
  void findUnsharedStateSets();
  void findFarLargerGeometries();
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
