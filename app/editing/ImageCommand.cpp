#include "editing/ImageCommand.h"
#include "document/SceneDocument.h"

using namespace FX;

FXIMPLEMENT(ImageCommand, EditCommand, NULL, 0)

ImageCommand::ImageCommand() : document(NULL), index(0) {}

ImageCommand::ImageCommand(SceneDocument* document, osg::Node* owner, osg::Texture* texture, unsigned int index,
                           osg::Image* image)
    : EditCommand("Find Image"), document(document), owner(owner), texture(texture), index(index),
      before(texture->getImage(index)), after(image) {}

ImageCommand* ImageCommand::replace(SceneDocument* document, osg::Node* owner, osg::Texture* texture,
                                    unsigned int index, osg::Image* image) {
  if (index >= texture->getNumImages() || texture->getImage(index) == image) return NULL;
  return new ImageCommand(document, owner, texture, index, image);
}

void ImageCommand::undo() {
  document->setImage(owner.get(), texture.get(), index, before.get());
}

void ImageCommand::redo() {
  document->setImage(owner.get(), texture.get(), index, after.get());
}
