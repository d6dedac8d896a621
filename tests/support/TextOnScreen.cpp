/*
 * Finds a text in a screenshot by drawing it again with the toolkit's normal font and comparing
 * pixels. drawText renders it into an off-screen image and cuts that to the inked box; findText
 * slides the box over the region, row by row from the top, until the pixels agree within a
 * tolerance. The result is the topmost match, leftmost in its row, and covers the ink rather than
 * the font's line height.
 */
#include "TextOnScreen.h"
#include "TestApp.h"

#include <algorithm>
#include <cstdlib>
#include <fx.h>

using namespace FX;

namespace {

struct Glyphs {
  int width = 0, height = 0;
  std::vector<Image::Pixel> pixels;   // rows from the top
  Image::Pixel at(int x, int y) const { return pixels[y * width + x]; }
};

// The text drawn in black on the background, cut to its inked pixels.
Glyphs drawText(const std::string& text, Image::Pixel background) {
  FXFont* font = testApp()->getNormalFont();
  const FXint width = font->getTextWidth(text.c_str(), text.size()) + 4;
  const FXint height = font->getFontHeight() + 4;
  const FXColor paper = FXRGB(background.r, background.g, background.b);
  FXImage image(testApp(), NULL, IMAGE_OWNED | IMAGE_KEEP, width, height);
  image.create();
  {
    FXDCWindow dc(&image);
    dc.setForeground(paper);
    dc.fillRectangle(0, 0, width, height);
    dc.setFont(font);
    dc.setForeground(FXRGB(0, 0, 0));
    dc.drawText(2, 2 + font->getFontAscent(), text.c_str(), text.size());
  }
  // Drawing changed only the image on the display; restore fetches it into the local pixel buffer
  // that getPixel reads. The drawing context has to be closed first, hence the inner block.
  image.restore();
  // Starts as an inside-out box, so right stays -1 when no pixel differs from the paper.
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (image.getPixel(x, y) != paper) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  Glyphs glyphs;
  if (right < 0) return glyphs;
  glyphs.width = right - left + 1;
  glyphs.height = bottom - top + 1;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const FXColor c = image.getPixel(x, y);
      glyphs.pixels.push_back(Image::Pixel{FXREDVAL(c), FXGREENVAL(c), FXBLUEVAL(c)});
    }
  return glyphs;
}

bool near(const Image::Pixel& a, const Image::Pixel& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}

EditorProcess::Rect findText(const Image& picture, const std::string& text, const EditorProcess::Rect& region,
                             Image::Pixel background) {
  const int TOLERANCE = 24;
  const Glyphs glyphs = drawText(text, background);
  EditorProcess::Rect found;
  if (glyphs.width == 0) return found;
  // The last origin at which the glyphs still fit: a region at x 100, 50 wide, with glyphs 20 wide
  // gives 130. Glyphs wider than the region put the bound before the start, so nothing is
  // searched.
  const int right = std::min(region.x + region.width, picture.width) - glyphs.width;
  const int bottom = std::min(region.y + region.height, picture.height) - glyphs.height;
  for (int y = std::max(region.y, 0); y <= bottom; ++y)
    for (int x = std::max(region.x, 0); x <= right; ++x) {
      bool same = true;
      // The first differing pixel ends both loops, which keeps the many failing positions cheap.
      for (int gy = 0; gy < glyphs.height && same; ++gy)
        for (int gx = 0; gx < glyphs.width && same; ++gx)
          same = near(picture.at(x + gx, y + gy), glyphs.at(gx, gy), TOLERANCE);
      if (same) return EditorProcess::Rect{x, y, glyphs.width, glyphs.height};
    }
  return found;
}
