#ifndef TESTS_IMAGE_H
#define TESTS_IMAGE_H

#include <string>
#include <vector>

namespace tarnix {
class FXOSGCompositeViewer;
}

/// An RGB picture, rows from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  struct Pixel {
    int r, g, b;
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b; }
  };

  bool empty() const { return rgb.empty(); }
  Pixel at(int x, int y) const;
  /// Whether every pixel of the rectangle has the colour, within tolerance.
  bool filled(int x, int y, int w, int h, Pixel colour, int tolerance = 2) const;
  /// Number of pixels of the rectangle that differ from the other picture.
  int differing(const Image& other, int x, int y, int w, int h, int tolerance = 8) const;
};

std::string describe(const Image::Pixel& p);

/// Whether the pixel is of the selection highlight as the views draw it on
/// their default clear colour: yellow, shaded.
inline bool isHighlight(const Image::Pixel& p) {
  return p.r > 200 && p.g > 200 && p.b < 80;
}

/// The canvas after one more frame, read back from its front buffer.
Image readCanvas(tarnix::FXOSGCompositeViewer* canvas);

/// A screenshot of the whole X screen, taken with ImageMagick's import.
Image screenshot();

#endif
