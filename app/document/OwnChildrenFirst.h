#ifndef OWNCHILDRENFIRST_H
#define OWNCHILDRENFIRST_H

#include <osg/Group>
#include <osg/ref_ptr>
#include <utility>
#include <vector>

#include "document/ChildSlot.h"

/// The order in which a ProxyNode's and a PagedLOD's children read back.
/// The library writes only the children that no file name stands for, and
/// its reader puts them in the first places; a file loads only into a place
/// after them. A child of the scene's own after one loaded from a file would
/// take the loaded child's place on reading, and the file would never load
/// again. For as long as it lives, every such parent below the scene has its
/// own children first, then those loaded from files, each in the order it
/// had and with what the parent keeps for it; the scene's order comes back
/// when it ends.
class OwnChildrenFirst {
public:
  explicit OwnChildrenFirst(osg::Node& scene);
  ~OwnChildrenFirst();

  /// A child with what its parent keeps for it.
  struct Placed {
    osg::ref_ptr<osg::Node> child;
    ChildSlot               slot;
  };

private:
  OwnChildrenFirst(const OwnChildrenFirst&);
  OwnChildrenFirst& operator=(const OwnChildrenFirst&);

  // Each reordered parent with its children as the scene had them.
  std::vector<std::pair<osg::ref_ptr<osg::Group>, std::vector<Placed> > > reordered;
};

#endif
