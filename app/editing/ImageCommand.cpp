/*
 * Exchanges one image of a texture and can restore the former one. Commands come from replace,
 * which changes nothing itself; redo writes the new image.
 */
#include "editing/ImageCommand.h"
#include "document/SceneWriter.h"

using namespace FX;

FXIMPLEMENT(ImageCommand, EditCommand, NULL, 0)

ImageCommand::ImageCommand() : writer(NULL), index(0) {}

// The present image is referenced here, before redo replaces it, so it stays alive for undo.
ImageCommand::ImageCommand(SceneWriter* writer, osg::Node* owner, osg::Texture* texture, unsigned int index,
                           osg::Image* image, const char* action)
    : EditCommand(action), writer(writer), owner(owner), texture(texture), index(index),
      before(texture->getImage(index)), after(image) {}

ImageCommand* ImageCommand::replace(SceneWriter* writer, osg::Node* owner, osg::Texture* texture,
                                    unsigned int index, osg::Image* image, const char* action) {
  // An index past the texture's images also gives NULL. Images are compared by pointer, so another
  // image object with equal pixels still makes a step.
  if (index >= texture->getNumImages() || texture->getImage(index) == image) return NULL;
  return new ImageCommand(writer, owner, texture, index, image, action);
}

void ImageCommand::undo() {
  writer->writeImage(owner.get(), texture.get(), index, before.get());
}

void ImageCommand::redo() {
  writer->writeImage(owner.get(), texture.get(), index, after.get());
}
