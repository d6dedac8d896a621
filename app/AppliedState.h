#ifndef APPLIEDSTATE_H
#define APPLIEDSTATE_H

#include <vector>

#include "StateDescription.h"

namespace osg {
class Node;
}

/// An entry of the state that applies to an object, and where it comes from.
struct AppliedStateEntry {
  StateEntry       entry;
  const osg::Node* origin;   // the node or drawable on the path whose state set gives it; looked at only
};

/// The state that drawing applies to the last object of the path, from the
/// state sets of the path's nodes and drawables, top first, as the renderer
/// accumulates them: a later value replaces an earlier one, unless the
/// earlier one is marked override and the later one is not protected; a
/// render bin likewise. Entries are in the order of describeStateSet. What
/// no state set on the path sets is left to the view's own defaults.
std::vector<AppliedStateEntry> appliedState(const std::vector<const osg::Node*>& path);

#endif
