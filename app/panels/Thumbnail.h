#ifndef THUMBNAIL_H
#define THUMBNAIL_H

#include <vector>

namespace osg {
class Image;
}

/// A small picture of an image: its pixels as 8-bit red, green, blue and
/// alpha, rows from the top as a screen shows them.
struct Thumbnail {
  int                        width;
  int                        height;
  std::vector<unsigned char> rgba;   // width * height * 4 bytes

  Thumbnail() : width(0), height(0) {}
  bool empty() const { return rgba.empty(); }
};

/// The image shrunk to fit a square of largest pixels, its proportions
/// kept, each pixel the mean of a few samples of the area it stands for
/// (an image smaller than the square keeps its size). The first slice of a
/// 3D image; empty for an image without pixels. Costs the same for any
/// image size.
Thumbnail makeThumbnail(const osg::Image& image, int largest);

#endif
