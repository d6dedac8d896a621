#ifndef FIRSTUPDATE_H
#define FIRSTUPDATE_H

#include <string>

namespace osg {
class Node;
}

/// Runs on the scene the update traversal that the views run before they
/// first draw it (an update visitor with a frame stamp), in a copy of this
/// process: whatever the traversal's callbacks change (an animation's
/// matrices, a rig's working arrays) stays out of the scene here, and
/// whatever they break takes only the copy down. Returns "" when the
/// traversal ended normally, else what happened, in the user's words.
std::string firstUpdateFault(osg::Node& scene);

#endif
