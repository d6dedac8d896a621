#ifndef SCENESEARCH_H
#define SCENESEARCH_H

#include <functional>
#include <unordered_map>
#include <vector>

namespace osg {
class Group;
class Node;
class Object;
}

/// Looks through the rows that the scene tree lists for a scene, whether
/// they are made yet or not, in the tree's order, for an object that a test
/// accepts. The rows are those of the scene graph itself: a node below
/// several parents is looked at below each of them, but a node whose rows
/// below hold nothing accepted is looked into once, however many times it
/// is listed. Primitive sets are never accepted: their rows show a mode,
/// not a name.
class SceneSearch {
public:
  /// Where a row is: the index of each row among its siblings, from the top
  /// row, {0}, down.
  typedef std::vector<unsigned int> Place;
  typedef std::function<bool(const osg::Object&)> Test;
private:
  osg::Node*                                  root;     // the top row's node; the caller keeps it
  Test                                        accepts;  // what is looked for
  std::unordered_map<const osg::Group*, bool> holds;    // whether the rows below a group's row hold something accepted
  bool holdsBelow(const osg::Group* group);
  bool firstBelow(osg::Group* group, Place& place, const Place* after, Place& found);
public:
  SceneSearch(osg::Node* root, Test test);

  /// The first accepted row after the place (from the top row on when the
  /// place is empty); past the last row the search goes on from the top,
  /// the given place itself coming last. False when nothing is accepted.
  bool findAfter(const Place& after, Place& found);

  /// Whether the test accepts the object.
  bool acceptsObject(const osg::Object& object) const { return accepts(object); }

  /// Whether the node's row is accepted or holds an accepted row below it.
  bool leadsToAccepted(const osg::Node& node);
};

#endif
