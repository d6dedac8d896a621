#ifndef APPLIEDSTATE_H
#define APPLIEDSTATE_H

#include <osg/StateSet>
#include <osg/ref_ptr>
#include <string>
#include <vector>

#include "panels/StateDescription.h"

namespace osg {
class Node;
}

/// An entry of the state that applies to an object, and where it comes from.
struct AppliedStateEntry {
  StateEntry       entry;
  const osg::Node* origin;   // the node or drawable on the path whose state set gives it, looked at only;
                             // NULL for what the view adds
  std::string      source;   // the origin's path from the top ("Root / Group / Shape", its last names
                             // only when deep), or which part of the view gives it
};

/// What a view applies above its scene: its camera's state set and the
/// state its headlight turns on. Either may be NULL.
struct ViewDefaults {
  osg::ref_ptr<const osg::StateSet> camera;
  osg::ref_ptr<const osg::StateSet> headlight;

  /// What every view of this editor draws with: the global defaults and
  /// the ambient light model on its camera, and the viewer's headlight,
  /// light 0 with lighting on.
  static ViewDefaults ofNewView();
};

/// The state that drawing applies to the last object of the path, from the
/// view's state sets and then the state sets of the path's nodes and
/// drawables, top first, as the renderer accumulates them: a later value
/// replaces an earlier one, unless the earlier one is marked override and
/// the later one is not protected; a render bin likewise. The scene's
/// entries come first, in the order of describeStateSet, then what the view
/// gives that the scene does not replace.
std::vector<AppliedStateEntry> appliedState(const std::vector<const osg::Node*>& path,
                                            const ViewDefaults& view = ViewDefaults());

#endif
