#include <gtest/gtest.h>

#include "tarnix/RatioViewport.h"
#include "views/DraggedViewport.h"

namespace {

struct Expected {
  int left, bottom, width, height;  // 0 width: no view
};

}

// The canvas size can be anything here, without a window.
TEST(DraggedViewportRule, ClampsFlipsAndMeasuresInFractions) {
  struct Case {
    const char* name;
    int x0, y0, x1, y1, canvasWidth, canvasHeight;
    Expected expected;
  } cases[] = {
    {"ordinary drag", 40, 30, 140, 90, 400, 300, {40, 210, 100, 60}},
    {"reversed drag", 140, 90, 40, 30, 400, 300, {40, 210, 100, 60}},
    {"whole canvas from outside", -10, -10, 410, 310, 400, 300, {0, 0, 400, 300}},
    {"same point", 50, 50, 50, 50, 400, 300, {0, 0, 0, 0}},
    {"flat after clamping", 10, 310, 90, 400, 400, 300, {0, 0, 0, 0}},
    {"empty canvas", 0, 0, 50, 50, 0, 0, {0, 0, 0, 0}},
    {"one column of an empty-height canvas", 0, 0, 50, 50, 100, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DraggedViewport v = draggedViewport(c.x0, c.y0, c.x1, c.y1, c.canvasWidth, c.canvasHeight);
    EXPECT_EQ(v.hasArea(), c.expected.width > 0);
    if (!v.hasArea()) {
      EXPECT_EQ(v.widthRatio * v.heightRatio, 0.0);
      continue;
    }
    EXPECT_EQ(v.left, c.expected.left);
    EXPECT_EQ(v.bottom, c.expected.bottom);
    EXPECT_EQ(v.width, c.expected.width);
    EXPECT_EQ(v.height, c.expected.height);
    EXPECT_DOUBLE_EQ(v.xRatio, double(c.expected.left) / c.canvasWidth);
    EXPECT_DOUBLE_EQ(v.heightRatio, double(c.expected.height) / c.canvasHeight);
  }
}

// OpenGL truncates the viewport's rectangle to whole pixels, so a fraction
// whose product with the canvas size falls a hair short of the dragged pixel
// would draw the view one pixel off (5 × (1 / 7) × 7 is such a product).
TEST(DraggedViewportRule, FractionsNeverFallShortOfTheDraggedPixels) {
  for (int size : {7, 9, 12, 14, 555, 601, 801, 1021}) {
    for (int a = 0; a < size; ++a) {
      const int b = (a * 7 + 3) % (size + 1);
      if (a == b) continue;
      const DraggedViewport v = draggedViewport(a, a, b, b, size, size);
      osg::ref_ptr<tarnix::RatioViewport> rendered =
          new tarnix::RatioViewport(v.xRatio, v.yRatio, v.widthRatio, v.heightRatio, size, size);
      ASSERT_EQ(static_cast<int>(rendered->x()), v.left) << size << ": " << a << " to " << b;
      ASSERT_EQ(static_cast<int>(rendered->y()), v.bottom) << size << ": " << a << " to " << b;
      ASSERT_EQ(static_cast<int>(rendered->width()), v.width) << size << ": " << a << " to " << b;
      ASSERT_EQ(static_cast<int>(rendered->height()), v.height) << size << ": " << a << " to " << b;
      ASSERT_NEAR(v.xRatio, double(v.left) / size, 1e-15);
    }
  }
}
