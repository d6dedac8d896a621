#include "panels/Thumbnail.h"

#include <algorithm>
#include <osg/Image>

namespace {

// Samples per thumbnail pixel along each axis: enough to keep thin lines
// and fine patterns of a large image from vanishing or flickering.
const int SAMPLES = 4;

unsigned char byte(float value) {
  return static_cast<unsigned char>(std::min(std::max(value, 0.0f), 1.0f) * 255.0f + 0.5f);
}

}

Thumbnail makeThumbnail(const osg::Image& image, int largest) {
  Thumbnail thumbnail;
  if (!image.data() || image.s() <= 0 || image.t() <= 0 || largest <= 0) return thumbnail;
  const double scale = std::min(1.0, double(largest) / std::max(image.s(), image.t()));
  thumbnail.width = std::max(1, int(image.s() * scale + 0.5));
  thumbnail.height = std::max(1, int(image.t() * scale + 0.5));
  thumbnail.rgba.resize(static_cast<size_t>(thumbnail.width) * thumbnail.height * 4);
  const int samples = scale < 1.0 ? SAMPLES : 1;
  unsigned char* pixel = thumbnail.rgba.data();
  for (int y = 0; y < thumbnail.height; ++y) {
    // The image's first row is its bottom one.
    const int row = thumbnail.height - 1 - y;
    // getColor reads every uncompressed pixel format and the common
    // compressed ones, whatever the component type.
    for (int x = 0; x < thumbnail.width; ++x, pixel += 4) {
      osg::Vec4 sum;
      for (int j = 0; j < samples; ++j)
        for (int i = 0; i < samples; ++i) {
          const int s = std::min(image.s() - 1, int((x + (i + 0.5) / samples) * image.s() / thumbnail.width));
          const int t = std::min(image.t() - 1, int((row + (j + 0.5) / samples) * image.t() / thumbnail.height));
          sum += image.getColor(s, t);
        }
      sum /= float(samples * samples);
      for (int k = 0; k < 4; ++k) pixel[k] = byte(sum[k]);
    }
  }
  return thumbnail;
}
