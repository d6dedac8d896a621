#ifndef IMAGECOMMAND_H
#define IMAGECOMMAND_H

#include <osg/Image>
#include <osg/Node>
#include <osg/Texture>

#include "document/EditCommand.h"

class SceneWriter;

/// A texture given another image, as when the user finds the file of one
/// that was missing or replaces the one it shows; undo gives it the image
/// it had.
class ImageCommand : public EditCommand {
  FXDECLARE(ImageCommand)
private:
  SceneWriter*               writer;    // gives the texture the image and tells who shows it
  osg::ref_ptr<osg::Node>    owner;     // whose state set holds the texture
  osg::ref_ptr<osg::Texture> texture;
  unsigned int               index;     // which of its images (a cube map's face)
  osg::ref_ptr<osg::Image>   before;
  osg::ref_ptr<osg::Image>   after;
protected:
  ImageCommand();
private:
  ImageCommand(const ImageCommand&);
  ImageCommand& operator=(const ImageCommand&);
  ImageCommand(SceneWriter* writer, osg::Node* owner, osg::Texture* texture, unsigned int index,
               osg::Image* image, const char* action);
public:
  /// The step named by action that gives the texture of owner's state set
  /// image at index, or NULL when it has that image already.
  static ImageCommand* replace(SceneWriter* writer, osg::Node* owner, osg::Texture* texture, unsigned int index,
                               osg::Image* image, const char* action = "Find Image");

  /// Give the texture its image from before.
  virtual void undo();

  /// Give it the new image again.
  virtual void redo();

  virtual FX::FXuint size() const { return sizeof(*this) + after->getTotalSizeInBytes(); }

  virtual bool changesDocument() const { return true; }
};

#endif
