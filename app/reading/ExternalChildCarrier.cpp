#include "reading/ExternalChildCarrier.h"

#include <osg/NodeVisitor>
#include <osg/PagedLOD>
#include <osg/ProxyNode>
#include <osg/UserDataContainer>
#include <osgDB/FileNameUtils>
#include <unordered_set>

namespace {

// Unlikely to be any user object's own name.
const char* const STAND_IN_NAME = "scene-graph-editor:external-files";

// The database path that the readers give the nodes of a file: its folder
// with a slash, or nothing for a file in the working directory.
std::string readersPathFor(const std::string& file) {
  // For "/a/b.osgt" this gives "/a/", for "b.osgt" nothing. The slash matters, as the result is
  // compared with a node's path as a whole string.
  const std::string folder = osgDB::getFilePath(file);
  return folder.empty() ? folder : folder + '/';
}

// Each node once, however often the scene shares it.
class ExternalNodeVisitor : public osg::NodeVisitor {
  std::unordered_set<const osg::Node*> shared;
public:
  // All children, so that those a switch has turned off are reached too.
  ExternalNodeVisitor() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
  void apply(osg::Node& node) override {
    // Only a node with several parents can be met twice, so the others are spared the set.
    if (node.getNumParents() > 1 && !shared.insert(&node).second) return;
    traverse(node);
  }
  void apply(osg::ProxyNode& node) override {
    if (node.getNumParents() > 1 && !shared.insert(&node).second) return;
    visit(node);
    traverse(node);
  }
  void apply(osg::PagedLOD& node) override {
    if (node.getNumParents() > 1 && !shared.insert(&node).second) return;
    visit(node);
    traverse(node);
  }
private:
  virtual void visit(osg::ProxyNode& node) = 0;
  virtual void visit(osg::PagedLOD& node) = 0;
};

class Packer : public ExternalNodeVisitor {
  const std::string readersPath;
  const bool standIns;  // or only the database paths
public:
  Packer(const std::string& file, bool standIns) : readersPath(readersPathFor(file)), standIns(standIns) {}
private:
  void visit(osg::ProxyNode& node) override {
    if (node.getDatabasePath() == readersPath) node.setDatabasePath("");
    if (!standIns) return;
    bool named = false;
    for (unsigned int i = 0; i < node.getNumFileNames(); ++i) named = named || !node.getFileName(i).empty();
    if (!named) return;
    osg::ref_ptr<osg::ProxyNode> standIn = new osg::ProxyNode;
    standIn->setName(STAND_IN_NAME);
    // Arrived, the stand-in must not load its files either.
    standIn->setLoadingExternalReferenceMode(osg::ProxyNode::NO_AUTOMATIC_LOADING);
    // Empty names are copied as well, so that each name returns to its own index.
    for (unsigned int i = 0; i < node.getNumFileNames(); ++i) {
      standIn->setFileName(i, node.getFileName(i));
      node.setFileName(i, "");
    }
    node.getOrCreateUserDataContainer()->addUserObject(standIn.get());
  }
  // A PagedLOD keeps its file names, so unpack has nothing to restore on it.
  void visit(osg::PagedLOD& node) override {
    if (node.getDatabasePath() == readersPath) node.setDatabasePath("");
  }
};

class Unpacker : public ExternalNodeVisitor {
  void visit(osg::ProxyNode& node) override {
    osg::UserDataContainer* container = node.getUserDataContainer();
    if (!container) return;
    const unsigned int at = container->getUserObjectIndex(STAND_IN_NAME);
    // An index past the end means that no object has the name.
    if (at >= container->getNumUserObjects()) return;
    if (const osg::ProxyNode* standIn = dynamic_cast<const osg::ProxyNode*>(container->getUserObject(at)))
      for (unsigned int i = 0; i < standIn->getNumFileNames(); ++i) node.setFileName(i, standIn->getFileName(i));
    container->removeUserObject(at);
    // The container that only the stand-in needed goes with it.
    if (container->getNumUserObjects() == 0 && !container->getUserData() && container->getDescriptions().empty() &&
        container->getName().empty())
      node.setUserDataContainer(NULL);
  }
  void visit(osg::PagedLOD&) override {}
};

}

void ExternalChildCarrier::pack(osg::Node& scene, const std::string& path) {
  Packer packer(path, true);
  scene.accept(packer);
}

void ExternalChildCarrier::dropReadersFolder(osg::Node& scene, const std::string& path) {
  Packer dropper(path, false);
  scene.accept(dropper);
}

void ExternalChildCarrier::unpack(osg::Node& scene) {
  Unpacker unpacker;
  scene.accept(unpacker);
}
