/*
 * Takes pictures of a canvas or of the whole X screen and compares them pixel by pixel. Both
 * sources end up as tightly packed RGB bytes, top row first, so the pixel tests work alike on
 * either. The canvas is read through a temporary swap callback during one extra frame; the screen
 * arrives through a pipe from a command, where a failure yields an empty picture.
 */
#include "Image.h"
#include "tarnix/FXOSGCompositeViewer.h"

#include <GL/gl.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

// The point must lie inside the picture, as no bounds are checked. At width 10, (2, 1) starts at
// byte 36.
Image::Pixel Image::at(int x, int y) const {
  const unsigned char* p = &rgb[3 * (static_cast<size_t>(y) * width + x)];
  return Pixel{p[0], p[1], p[2]};
}

bool Image::filled(int x, int y, int w, int h, Pixel colour, int tolerance) const {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      const Pixel p = at(i, j);
      if (std::abs(p.r - colour.r) > tolerance || std::abs(p.g - colour.g) > tolerance ||
          std::abs(p.b - colour.b) > tolerance)
        return false;
    }
  return true;
}

int Image::differing(const Image& other, int x, int y, int w, int h, int tolerance) const {
  int count = 0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      const Pixel a = at(i, j), b = other.at(i, j);
      if (std::abs(a.r - b.r) > tolerance || std::abs(a.g - b.g) > tolerance || std::abs(a.b - b.b) > tolerance)
        ++count;
    }
  return count;
}

std::string describe(const Image::Pixel& p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

namespace {

// Reads the back buffer just before the swap, while the frame's picture is
// certainly there, then swaps as usual.
class ReadBeforeSwap : public osg::GraphicsContext::SwapCallback {
public:
  Image& image;
  explicit ReadBeforeSwap(Image& image) : image(image) {}
  void swapBuffersImplementation(osg::GraphicsContext* gc) override {
    std::vector<unsigned char> bottomUp(3 * static_cast<size_t>(image.width) * image.height);
    glReadBuffer(GL_BACK);
    // Rows need to come without padding: at width 5 a row has 15 bytes, which the default
    // alignment of 4 would stretch to 16, past the buffer's end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgb.resize(bottomUp.size());
    const size_t row = 3 * static_cast<size_t>(image.width);
    // OpenGL delivers the bottom row first: at height 3, output row 0 comes from row 2.
    for (int y = 0; y < image.height; ++y)
      std::copy(&bottomUp[(image.height - 1 - y) * row], &bottomUp[(image.height - y) * row], &image.rgb[y * row]);
    gc->swapBuffersImplementation();
  }
};

}

Image readCanvas(tarnix::FXOSGCompositeViewer* canvas) {
  Image image;
  image.width = canvas->getWidth();
  image.height = canvas->getHeight();
  canvas->setSwapCallback(new ReadBeforeSwap(image));
  canvas->renderFrame();
  // The callback refers to the local picture, so it must be detached before the function returns.
  canvas->setSwapCallback(NULL);
  return image;
}

Image screenshot() {
  Image image;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen("import -window root -depth 8 ppm:- 2>/dev/null", "r"), pclose);
  if (!pipe) return image;
  int maxValue = 0;
  if (std::fscanf(pipe.get(), "P6 %d %d %d", &image.width, &image.height, &maxValue) != 3 || maxValue != 255)
    return Image();
  // One whitespace byte separates the header from the pixels; left unread, it would shift the
  // colours by a byte.
  std::fgetc(pipe.get());
  image.rgb.resize(3 * static_cast<size_t>(image.width) * image.height);
  if (std::fread(image.rgb.data(), 1, image.rgb.size(), pipe.get()) != image.rgb.size()) return Image();
  return image;
}
