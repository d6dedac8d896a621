#include "reading/NodeFieldCarrier.h"

#include <algorithm>
#include <map>
#include <osg/Drawable>
#include <osg/NodeVisitor>
#include <osg/UserDataContainer>
#include <osgDB/ObjectWrapper>
#include <osgDB/Registry>
#include <set>
#include <string>
#include <unordered_set>

namespace {

// Unlikely to be any user object's own name.
const char* const FIELDS_STAND_IN_NAME = "scene-graph-editor:node-fields";

void copyNodeFields(osg::Node& from, osg::Node& to) {
  to.setStateSet(from.getStateSet());
  to.setNodeMask(from.getNodeMask());
  to.setCullingActive(from.getCullingActive());
  to.setUpdateCallback(from.getUpdateCallback());
  to.setEventCallback(from.getEventCallback());
  to.setCullCallback(from.getCullCallback());
}

// The name under which the native format knows the object's class.
std::string formatName(const osg::Object& object) {
  return std::string(object.libraryName()) + "::" + object.className();
}

// Whether the native format writes the node part of objects of the class.
bool formatKeepsNodeFields(const std::string& className) {
  osgDB::ObjectWrapper* wrapper = osgDB::Registry::instance()->getObjectWrapperManager()->findWrapper(className);
  if (!wrapper) return true;  // not written at all: nothing to carry either
  const osgDB::ObjectWrapper::RevisionAssociateList& parts = wrapper->getAssociates();
  return std::any_of(parts.begin(), parts.end(),
                     [](const osgDB::ObjectWrapperAssociate& part) { return part._name == "osg::Node"; });
}

// Visits every drawable that may need it once, however often the scene
// shares it, and goes down each node once: a few groups that each hold the
// next twice have a path to their bottom node for every combination. Only
// the drawables that may need it are remembered: a scene of many thousands
// of drawables mostly has none that need anything.
class DrawableVisitor : public osg::NodeVisitor {
public:
  DrawableVisitor() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
  void apply(osg::Node& node) override {
    if (node.getNumParents() <= 1 || shared.insert(&node).second) traverse(node);
  }
  void apply(osg::Drawable& drawable) override {
    if (mayNeed(drawable) && done.insert(&drawable).second) visit(drawable);
  }
private:
  std::unordered_set<const osg::Node*> shared;
  std::set<const osg::Drawable*> done;
  virtual bool mayNeed(const osg::Drawable& drawable) = 0;
  virtual void visit(osg::Drawable& drawable) = 0;
};

class FieldPacker : public DrawableVisitor {
  // Per class, known by the addresses of its names (a class whose names
  // live at two addresses is only looked up twice): whether the format
  // keeps its node part. A scene of many thousand drawables made as many
  // names to look up.
  typedef std::pair<const char*, const char*> ClassNames;
  std::map<ClassNames, bool> kept;

  bool mayNeed(const osg::Drawable& drawable) override {
    const ClassNames names(drawable.libraryName(), drawable.className());
    std::map<ClassNames, bool>::iterator known = kept.find(names);
    if (known == kept.end()) known = kept.emplace(names, formatKeepsNodeFields(formatName(drawable))).first;
    return !known->second;
  }

  void visit(osg::Drawable& drawable) override {
    osg::ref_ptr<osg::Node> standIn = new osg::Node;
    standIn->setName(FIELDS_STAND_IN_NAME);
    copyNodeFields(drawable, *standIn);
    drawable.getOrCreateUserDataContainer()->addUserObject(standIn.get());
  }
};

class FieldUnpacker : public DrawableVisitor {
  bool mayNeed(const osg::Drawable& drawable) override {
    return drawable.getUserDataContainer() != NULL;
  }

  void visit(osg::Drawable& drawable) override {
    osg::UserDataContainer* container = drawable.getUserDataContainer();
    const unsigned int at = container->getUserObjectIndex(FIELDS_STAND_IN_NAME);
    if (at >= container->getNumUserObjects()) return;
    if (osg::Node* standIn = dynamic_cast<osg::Node*>(container->getUserObject(at)))
      copyNodeFields(*standIn, drawable);
    container->removeUserObject(at);
    // The container that only the stand-in needed goes with it.
    if (container->getNumUserObjects() == 0 && !container->getUserData() && container->getDescriptions().empty() &&
        container->getName().empty())
      drawable.setUserDataContainer(NULL);
  }
};

}

void NodeFieldCarrier::pack(osg::Node& scene) {
  FieldPacker packer;
  scene.accept(packer);
}

void NodeFieldCarrier::unpack(osg::Node& scene) {
  FieldUnpacker unpacker;
  scene.accept(unpacker);
}
