#include "tree/SceneSearch.h"

#include <osg/Group>

SceneSearch::SceneSearch(osg::Node* root, Test test) : root(root), accepts(test) {}

// A geode's children are its drawables, whose rows hold only primitive
// sets; any other group's children are nodes listed with their own rows.
bool SceneSearch::holdsBelow(const osg::Group* group) {
  std::unordered_map<const osg::Group*, bool>::iterator known = holds.find(group);
  if (known != holds.end()) return known->second;
  // Marked first, so that a group inside itself ends the walk.
  holds[group] = false;
  bool found = false;
  for (unsigned int i = 0; !found && i < group->getNumChildren(); ++i) {
    const osg::Node* child = group->getChild(i);
    found = accepts(*child) || (child->asGroup() && holdsBelow(child->asGroup()));
  }
  holds[group] = found;
  return found;
}

// The rows below the group's row at place, in order; when after lies below
// that row, only the rows that come after it in the tree's order.
bool SceneSearch::firstBelow(osg::Group* group, Place& place, const Place* after, Place& found) {
  const unsigned int start = after ? (*after)[place.size()] : 0;
  for (unsigned int i = start; i < group->getNumChildren(); ++i) {
    osg::Node* child = group->getChild(i);
    osg::Group* childGroup = child->asGroup();
    place.push_back(i);
    if (after && i == start) {
      // The row on the way to after, or after itself: it comes before
      // after, the rows below after come after it.
      const bool isAfter = after->size() == place.size();
      if (childGroup && firstBelow(childGroup, place, isAfter ? NULL : after, found)) return true;
    } else {
      if (accepts(*child)) {
        found = place;
        return true;
      }
      if (childGroup && holdsBelow(childGroup) && firstBelow(childGroup, place, NULL, found)) return true;
    }
    place.pop_back();
  }
  return false;
}

// Whatever lies after the place was looked at first: a match found from
// the top then lies at the place or before it.
bool SceneSearch::findAfter(const Place& after, Place& found) {
  if (!root) return false;
  Place place(1, 0);
  osg::Group* top = root->asGroup();
  if (!after.empty() && after[0] == 0 && top &&
      firstBelow(top, place, after.size() > 1 ? &after : NULL, found))
    return true;
  if (accepts(*root)) {
    found = place;
    return true;
  }
  return top && holdsBelow(top) && firstBelow(top, place, NULL, found);
}

bool SceneSearch::leadsToAccepted(const osg::Node& node) {
  return accepts(node) || (node.asGroup() && holdsBelow(node.asGroup()));
}
