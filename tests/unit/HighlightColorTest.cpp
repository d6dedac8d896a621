#include <gtest/gtest.h>

#include "selection/HighlightColor.h"

#include <osg/Vec3>

// The highlight must stay visible whatever clear colour a view is given.
TEST(HighlightColor, StandsOutFromEveryClearColour) {
  const osg::Vec4 yellow(1, 1, 0, 1), magenta(1, 0, 1, 1), red(1, 0, 0, 1), blue(0, 0, 1, 1);
  struct Case {
    const char* name;
    osg::Vec4 clear;
    osg::Vec4 expected;
  } cases[] = {
    {"the default dark blue", osg::Vec4(0.2f, 0.2f, 0.4f, 1), yellow},
    {"black", osg::Vec4(0, 0, 0, 1), yellow},
    {"yellow itself", yellow, blue},
    {"white: red and blue tie, the earlier wins", osg::Vec4(1, 1, 1, 1), red},
    {"green", osg::Vec4(0, 1, 0, 1), magenta},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(highlightColorFor(c.clear), c.expected);
  }
  // Whatever the clear colour, the chosen one is far from it: at least as
  // far as the corners of the colour cube are from its centre.
  for (float r = 0; r <= 1.0f; r += 0.25f)
    for (float g = 0; g <= 1.0f; g += 0.25f)
      for (float b = 0; b <= 1.0f; b += 0.25f) {
        const osg::Vec4 chosen = highlightColorFor(osg::Vec4(r, g, b, 1));
        EXPECT_GE((osg::Vec3(chosen.r(), chosen.g(), chosen.b()) - osg::Vec3(r, g, b)).length(), 0.86f)
            << r << " " << g << " " << b;
      }
}
