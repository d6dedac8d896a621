#include "tree/ScenePlaces.h"

#include <osg/Group>
#include <unordered_map>
#include <unordered_set>

namespace {

// A node is in the scene when some way up from it ends at root; the
// nodes already looked at lead nowhere new.
bool leadsUpTo(const osg::Node& node, const osg::Node& root, std::unordered_set<const osg::Node*>& seen) {
  if (&node == &root) return true;
  if (!seen.insert(&node).second) return false;
  for (unsigned int i = 0; i < node.getNumParents(); ++i)
    if (leadsUpTo(*node.getParent(i), root, seen)) return true;
  return false;
}

unsigned long long pathsUpTo(const osg::Node& node, const osg::Node& root,
                             std::unordered_map<const osg::Node*, unsigned long long>& known) {
  if (&node == &root) return 1;
  std::unordered_map<const osg::Node*, unsigned long long>::iterator found = known.find(&node);
  if (found != known.end()) return found->second;
  known[&node] = 0;  // a scene that holds itself ends the walk
  unsigned long long paths = 0;
  for (unsigned int i = 0; i < node.getNumParents(); ++i) paths += pathsUpTo(*node.getParent(i), root, known);
  known[&node] = paths;
  return paths;
}

}

unsigned int parentsInScene(const osg::Node& node, const osg::Node& root) {
  unsigned int parents = 0;
  for (unsigned int i = 0; i < node.getNumParents(); ++i) {
    std::unordered_set<const osg::Node*> seen;
    if (leadsUpTo(*node.getParent(i), root, seen)) ++parents;
  }
  return parents;
}

unsigned long long placesInScene(const osg::Node& node, const osg::Node& root) {
  std::unordered_map<const osg::Node*, unsigned long long> known;
  return pathsUpTo(node, root, known);
}
