#include "document/OwnChildrenFirst.h"

#include <algorithm>
#include <osg/NodeVisitor>
#include <osg/PagedLOD>
#include <osg/ProxyNode>
#include <unordered_set>

namespace {

typedef std::vector<OwnChildrenFirst::Placed> PlacedChildren;

// Whether a file name stands for the parent's child at index, which the
// library then loads from the file in place of writing it.
bool isFromFile(const osg::Group& parent, unsigned int index) {
  if (const osg::ProxyNode* proxy = dynamic_cast<const osg::ProxyNode*>(&parent))
    return index < proxy->getNumFileNames() && !proxy->getFileName(index).empty();
  if (const osg::PagedLOD* paged = dynamic_cast<const osg::PagedLOD*>(&parent))
    return index < paged->getNumFileNames() && !paged->getFileName(index).empty();
  return false;
}

bool ownChildFollowsFileChild(const osg::Group& parent) {
  bool fileChildSeen = false;
  for (unsigned int i = 0; i < parent.getNumChildren(); ++i) {
    if (isFromFile(parent, i))
      fileChildSeen = true;
    else if (fileChildSeen)
      return true;
  }
  return false;
}

PlacedChildren childrenOf(osg::Group& parent) {
  PlacedChildren children;
  for (unsigned int i = 0; i < parent.getNumChildren(); ++i)
    children.push_back(OwnChildrenFirst::Placed{parent.getChild(i), ChildSlot::of(parent, i)});
  return children;
}

// The parent forgets its values for the children it loses and keeps those
// of levels still on file, which the slots put the children before again.
void replaceChildren(osg::Group& parent, const PlacedChildren& children) {
  parent.removeChildren(0, parent.getNumChildren());
  for (unsigned int i = 0; i < children.size(); ++i) children[i].slot.insert(parent, i, children[i].child.get());
}

PlacedChildren ownFirst(const osg::Group& parent, const PlacedChildren& children) {
  PlacedChildren own, fromFiles;
  for (unsigned int i = 0; i < children.size(); ++i) (isFromFile(parent, i) ? fromFiles : own).push_back(children[i]);
  own.insert(own.end(), fromFiles.begin(), fromFiles.end());
  return own;
}

// Each parent once, however often the scene shares it.
class OutOfOrderFinder : public osg::NodeVisitor {
  std::unordered_set<const osg::Node*> seen;
public:
  std::vector<osg::Group*> found;

  OutOfOrderFinder() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}

  void apply(osg::Node& node) override {
    if (node.getNumParents() > 1 && !seen.insert(&node).second) return;
    traverse(node);
  }
  void apply(osg::ProxyNode& node) override { check(node); }
  void apply(osg::PagedLOD& node) override { check(node); }

private:
  void check(osg::Group& node) {
    if (node.getNumParents() > 1 && !seen.insert(&node).second) return;
    if (ownChildFollowsFileChild(node)) found.push_back(&node);
    traverse(node);
  }
};

}

OwnChildrenFirst::OwnChildrenFirst(osg::Node& scene) {
  OutOfOrderFinder finder;
  scene.accept(finder);
  for (osg::Group* parent : finder.found) {
    reordered.push_back(std::make_pair(parent, childrenOf(*parent)));
    replaceChildren(*parent, ownFirst(*parent, reordered.back().second));
  }
}

OwnChildrenFirst::~OwnChildrenFirst() {
  for (auto it = reordered.rbegin(); it != reordered.rend(); ++it) replaceChildren(*it->first, it->second);
}
