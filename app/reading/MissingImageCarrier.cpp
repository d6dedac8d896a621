#include "reading/MissingImageCarrier.h"

#include "reading/MissingImageStandIn.h"

#include <osg/Drawable>
#include <osg/NodeVisitor>
#include <osg/Texture>
#include <osg/UserDataContainer>
#include <osg/ValueObject>
#include <set>
#include <string>
#include <unordered_set>

namespace {

// Unlikely to be any user value's own name; the image's index follows.
const std::string NOTE_PREFIX = "scene-graph-editor:missing-image:";

// Visits every texture of every state set once, however often the scene
// shares it, and goes down each node once: a few groups that each hold the
// next twice have a path to their bottom node for every combination, and a
// file of 30 such levels kept the reader going for ever.
class TextureVisitor : public osg::NodeVisitor {
public:
  TextureVisitor() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
  void apply(osg::Node& node) override {
    if (node.getNumParents() > 1 && !shared.insert(&node).second) return;
    visitState(node.getStateSet());
    traverse(node);
  }
  void apply(osg::Drawable& drawable) override { visitState(drawable.getStateSet()); }
private:
  std::unordered_set<const osg::Node*> shared;
  std::set<const osg::Object*> done;
  virtual void visit(osg::Texture& texture) = 0;

  void visitState(osg::StateSet* state) {
    if (!state || !done.insert(state).second) return;
    for (unsigned int unit = 0; unit < state->getNumTextureAttributeLists(); ++unit) {
      osg::Texture* texture =
          dynamic_cast<osg::Texture*>(state->getTextureAttribute(unit, osg::StateAttribute::TEXTURE));
      if (texture && done.insert(texture).second) visit(*texture);
    }
  }
};

class ImagePacker : public TextureVisitor {
  void visit(osg::Texture& texture) override {
    for (unsigned int i = 0; i < texture.getNumImages(); ++i) {
      const osg::Image* image = texture.getImage(i);
      if (image && MissingImageStandIn::isStandIn(*image))
        texture.setUserValue(NOTE_PREFIX + std::to_string(i), image->getFileName());
    }
  }
};

class ImageUnpacker : public TextureVisitor {
  void visit(osg::Texture& texture) override {
    osg::UserDataContainer* container = texture.getUserDataContainer();
    if (!container) return;
    for (unsigned int i = 0; i < texture.getNumImages(); ++i) {
      const unsigned int at = container->getUserObjectIndex(NOTE_PREFIX + std::to_string(i));
      if (at >= container->getNumUserObjects()) continue;
      if (const osg::StringValueObject* note = dynamic_cast<const osg::StringValueObject*>(container->getUserObject(at)))
        texture.setImage(i, MissingImageStandIn::make(note->getValue()).get());
      container->removeUserObject(at);
    }
    // The container that only the notes needed goes with them.
    if (container->getNumUserObjects() == 0 && !container->getUserData() && container->getDescriptions().empty() &&
        container->getName().empty())
      texture.setUserDataContainer(NULL);
  }
};

}

void MissingImageCarrier::pack(osg::Node& scene) {
  ImagePacker packer;
  scene.accept(packer);
}

void MissingImageCarrier::unpack(osg::Node& scene) {
  ImageUnpacker unpacker;
  scene.accept(unpacker);
}
