#ifndef MISSINGIMAGECARRIER_H
#define MISSINGIMAGECARRIER_H

namespace osg {
class Node;
}

/// Carries across the hand-over what the library's native format drops of
/// a texture whose image file was missing: the stream holds every image's
/// pixels, and an image without pixels arrives as no image at all. The
/// file name of each such image travels instead among its texture's user
/// values, and becomes a stand-in image (MissingImageStandIn) on arrival.
class MissingImageCarrier {
public:
  /// Before writing: note on each texture below the scene the file names
  /// of its images that have no pixels.
  static void pack(osg::Node& scene);

  /// After reading: give the textures back their stand-in images and take
  /// the notes away, leaving the user values as they were.
  static void unpack(osg::Node& scene);
};

#endif
