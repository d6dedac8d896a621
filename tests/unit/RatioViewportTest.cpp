/*
 * Checks a viewport that works out its rectangle from fractions of the window size. The first
 * tests go from fractions to pixels: they build a viewport, resize it and clone it, and compare
 * the exact doubles. The later ones go from whole pixels to fractions and truncate the product to
 * int, as the drawing does. A changed fraction shows in the rectangle at the next
 * updateFromWindowSize, so that call has to come before the comparison.
 */
#include <gtest/gtest.h>

#include "tarnix/RatioViewport.h"

using tarnix::RatioViewport;

namespace {

struct RectCase {
  double fx, fy, fw, fh;      // fractions
  double windowW, windowH;    // window size
  double x, y, w, h;          // expected rectangle, unrounded
};

void expectRect(const osg::Viewport& viewport, double x, double y, double w, double h) {
  EXPECT_DOUBLE_EQ(viewport.x(), x);
  EXPECT_DOUBLE_EQ(viewport.y(), y);
  EXPECT_DOUBLE_EQ(viewport.width(), w);
  EXPECT_DOUBLE_EQ(viewport.height(), h);
}

}

TEST(RatioViewport, RectangleIsTheFractionsTimesTheWindowUnrounded) {
  // The odd window sizes give parts of a pixel on purpose: 0.25 of 801 is 200.25 and 0.5 of 601 is
  // 300.5, so rounding would show. A window of 0 by 0 gives an empty rectangle at the origin.
  const RectCase cases[] = {
    {0, 0, 1, 1, 800, 600, 0, 0, 800, 600},
    {0.25, 0.5, 0.5, 0.25, 801, 601, 200.25, 300.5, 400.5, 150.25},
    {0.5, 0.5, 0.5, 0.5, 801, 601, 400.5, 300.5, 400.5, 300.5},
    {0.8, 0.1, 0.5, 2.0, 1000, 500, 800, 50, 500, 1000},  // reaching past the window
    {0.3, 0.3, 0.4, 0.4, 0, 0, 0, 0, 0, 0},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fx << "," << c.fy << "," << c.fw << "," << c.fh << " of " << c.windowW
                                    << "x" << c.windowH);
    osg::ref_ptr<RatioViewport> viewport = new RatioViewport(c.fx, c.fy, c.fw, c.fh, c.windowW, c.windowH);
    expectRect(*viewport, c.x, c.y, c.w, c.h);
    EXPECT_EQ(viewport->xRatio, c.fx);
    EXPECT_EQ(viewport->heightRatio, c.fh);
  }
}

TEST(RatioViewport, FollowsTheWindowSizeAndKeepsItsFractions) {
  osg::ref_ptr<RatioViewport> viewport = new RatioViewport(0, 0, 1, 1, 800, 600);
  viewport->updateFromWindowSize(1024, 768);
  expectRect(*viewport, 0, 0, 1024, 768);

  viewport->xRatio = 0.5;
  viewport->widthRatio = 0.5;
  expectRect(*viewport, 0, 0, 1024, 768);  // fractions alone change nothing
  viewport->updateFromWindowSize(801, 601);
  expectRect(*viewport, 400.5, 0, 400.5, 601);
  EXPECT_EQ(viewport->xRatio, 0.5);
}

TEST(RatioViewport, CloneIsAPlainViewportWithTheSameRectangle) {
  osg::ref_ptr<RatioViewport> viewport = new RatioViewport(0.5, 0.5, 0.5, 0.5, 800, 600);
  osg::ref_ptr<osg::Object> copy = viewport->clone(osg::CopyOp::SHALLOW_COPY);
  // A wrong type ends the test here, so the static_cast below works on a real viewport.
  ASSERT_TRUE(dynamic_cast<osg::Viewport*>(copy.get()));
  EXPECT_FALSE(dynamic_cast<RatioViewport*>(copy.get()));
  expectRect(*static_cast<osg::Viewport*>(copy.get()), 400, 300, 400, 300);
}

// A view put on whole pixels must be drawn on those pixels: OpenGL truncates
// the product of fraction and size, so a fraction a step short of the pixel
// draws the view one pixel off (pixels × (1 / size) gives such fractions).
TEST(RatioViewport, WholePixelRectanglesLandOnTheirPixelsAtEverySize) {
  // Guards the premise of the test: this product lies just under 5 and would truncate to 4.
  ASSERT_LT(5 * (1.0 / 49) * 49, 5.0) << "the product that falls short";
  for (int size : {7, 9, 49, 555, 601, 801, 1021, 1280}) {
    for (int pixels = 0; pixels <= size; ++pixels) {
      const double fraction = RatioViewport::fraction(pixels, size);
      ASSERT_EQ(static_cast<int>(fraction * size), pixels) << pixels << " of " << size;
      ASSERT_NEAR(fraction, double(pixels) / size, 1e-15);
    }
  }
  // Pixels outside the window and parts of a pixel are accepted as well.
  EXPECT_EQ(RatioViewport::fraction(-3, 7) * 7, -3.0);
  EXPECT_EQ(RatioViewport::fraction(2.5, 10), 0.25);
}

TEST(RatioViewport, SetFromPixelsKeepsTheRectangleAndItsShareOfTheWindow) {
  osg::ref_ptr<RatioViewport> viewport = new RatioViewport(0, 0, 1, 1, 49, 98);
  // The shares to keep are 5 of 49 and 78 of 98, so in a window ten times as large x has to be 50
  // and the height 780.
  viewport->setFromPixels(5, 10, 39, 78, 49, 98);
  EXPECT_EQ(static_cast<int>(viewport->x()), 5);
  EXPECT_EQ(static_cast<int>(viewport->y()), 10);
  EXPECT_EQ(static_cast<int>(viewport->width()), 39);
  EXPECT_EQ(static_cast<int>(viewport->height()), 78);
  viewport->updateFromWindowSize(490, 980);
  EXPECT_NEAR(viewport->x(), 50, 1e-9);
  EXPECT_NEAR(viewport->height(), 780, 1e-9);
}
