#include <gtest/gtest.h>
#include <osg/Image>

#include "panels/Thumbnail.h"

namespace {

struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

std::ostream& operator<<(std::ostream& out, const Rgba& p) {
  return out << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

Rgba pixel(const Thumbnail& thumbnail, int x, int y) {
  const unsigned char* p = &thumbnail.rgba[4 * (y * thumbnail.width + x)];
  return Rgba{p[0], p[1], p[2], p[3]};
}

// An RGB image whose bottom rows (its first) are red on the left and blue
// on the right, and whose top rows are green.
osg::ref_ptr<osg::Image> quarters(int width, int height) {
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->allocateImage(width, height, 1, GL_RGB, GL_UNSIGNED_BYTE);
  for (int t = 0; t < height; ++t)
    for (int s = 0; s < width; ++s) {
      unsigned char* p = image->data(s, t);
      const bool top = t >= height / 2;
      p[0] = !top && s < width / 2 ? 255 : 0;
      p[1] = top ? 255 : 0;
      p[2] = !top && s >= width / 2 ? 255 : 0;
    }
  return image;
}

}

// The picture keeps the image's proportions within the square, shows its
// top row first, and reads any pixel format.
TEST(Thumbnail, ShrinksAnyImageToFitWithItsTopRowFirst) {
  const Rgba RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255};
  const Thumbnail wide = makeThumbnail(*quarters(2048, 1024), 64);
  ASSERT_EQ(wide.width, 64);
  ASSERT_EQ(wide.height, 32);
  EXPECT_EQ(pixel(wide, 0, 0), GREEN);
  EXPECT_EQ(pixel(wide, 63, 0), GREEN);
  EXPECT_EQ(pixel(wide, 0, 31), RED);
  EXPECT_EQ(pixel(wide, 63, 31), BLUE);

  const Thumbnail tall = makeThumbnail(*quarters(300, 3000), 64);
  EXPECT_EQ(tall.width, 6);
  EXPECT_EQ(tall.height, 64);

  const Thumbnail small = makeThumbnail(*quarters(10, 4), 64);
  ASSERT_EQ(small.width, 10);
  ASSERT_EQ(small.height, 4);
  EXPECT_EQ(pixel(small, 0, 3), RED);
  EXPECT_EQ(pixel(small, 9, 0), GREEN);

  osg::ref_ptr<osg::Image> grey = new osg::Image;
  grey->allocateImage(256, 256, 1, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE);
  for (unsigned char* p = grey->data(); p != grey->data() + grey->getTotalSizeInBytes(); p += 2) {
    p[0] = 128;
    p[1] = 255;
  }
  const Thumbnail greyPicture = makeThumbnail(*grey, 16);
  ASSERT_EQ(greyPicture.width, 16);
  EXPECT_EQ(pixel(greyPicture, 5, 5), (Rgba{128, 128, 128, 255}));
}

// Each pixel is the mean of the area it stands for: a fine checkerboard
// turns grey rather than taking the colour of whichever square it hit.
TEST(Thumbnail, AveragesFinePatterns) {
  osg::ref_ptr<osg::Image> checker = new osg::Image;
  checker->allocateImage(384, 384, 1, GL_LUMINANCE, GL_UNSIGNED_BYTE);
  for (int t = 0; t < 384; ++t)
    for (int s = 0; s < 384; ++s) *checker->data(s, t) = ((s + t) % 2) ? 255 : 0;
  const Thumbnail picture = makeThumbnail(*checker, 64);
  for (int x = 0; x < picture.width; x += 7) {
    SCOPED_TRACE(x);
    const Rgba p = pixel(picture, x, x);
    EXPECT_NEAR(p.r, 128, 30);
  }
}

TEST(Thumbnail, AnImageWithoutPixelsHasNone) {
  osg::ref_ptr<osg::Image> gone = new osg::Image;
  gone->setFileName("gone.png");
  EXPECT_TRUE(makeThumbnail(*gone, 64).empty());
}
