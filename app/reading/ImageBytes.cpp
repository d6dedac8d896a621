#include "reading/ImageBytes.h"

#include <osg/Image>
#include <osg/NodeVisitor>
#include <osg/StateSet>
#include <osg/Texture>
#include <unordered_set>

namespace {

// Each node once, however often the scene shares it: only the nodes of
// several parents need remembering, which in most scenes are few.
class ImageCounter : public osg::NodeVisitor {
  std::unordered_set<const osg::Node*> shared;
  std::unordered_set<const osg::StateSet*> states;
  std::unordered_set<const osg::Image*> images;
public:
  unsigned long long bytes = 0;

  ImageCounter() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}

  void apply(osg::Node& node) override {
    if (node.getNumParents() > 1 && !shared.insert(&node).second) return;
    if (node.getStateSet()) count(*node.getStateSet());
    traverse(node);
  }
private:
  void count(const osg::StateSet& state) {
    if (!states.insert(&state).second) return;
    const osg::StateSet::TextureAttributeList& units = state.getTextureAttributeList();
    for (const osg::StateSet::AttributeList& unit : units)
      for (const auto& entry : unit)
        if (const osg::Texture* texture = dynamic_cast<const osg::Texture*>(entry.second.first.get()))
          for (unsigned int i = 0; i < texture->getNumImages(); ++i) count(texture->getImage(i));
  }

  // An image whose file was not found holds no pixels; sizing it would only
  // have the library complain of its unknown pixel format.
  void count(const osg::Image* image) {
    if (image && image->data() && images.insert(image).second) bytes += image->getTotalSizeInBytesIncludingMipmaps();
  }
};

}

unsigned long long imageBytesOf(osg::Node& scene) {
  ImageCounter counter;
  scene.accept(counter);
  return counter.bytes;
}
