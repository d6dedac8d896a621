#ifndef FIRSTUPDATE_H
#define FIRSTUPDATE_H

#include <string>
#include <sys/types.h>

namespace osg {
class Node;
}

/// Tries on the scene what the views do before they first draw it: the
/// update traversal (an update visitor with a frame stamp), then the
/// bound. It runs in a copy of this process, beside the caller: whatever
/// the traversal's callbacks change (an animation's matrices, a rig's
/// working arrays) stays out of the scene here, whatever they break takes
/// only the copy down, and the caller may go on with the scene meanwhile
/// (send it, say) without the copy seeing what it does.
class FirstUpdate {
  pid_t       copy;      // the copy until it is waited for, else -1
  std::string verdict;   // once the copy has ended, or could not start
public:
  /// Starts the copy.
  explicit FirstUpdate(osg::Node& scene);

  /// Ends a copy that fault() has not waited for.
  ~FirstUpdate();

  /// Waits for the copy: "" when the update and the bound ended normally,
  /// else what happened, in the user's words.
  const std::string& fault();
private:
  FirstUpdate(const FirstUpdate&);
  FirstUpdate& operator=(const FirstUpdate&);
};

#endif
