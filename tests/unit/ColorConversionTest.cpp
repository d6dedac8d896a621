/*
 * Checks the conversion between osg::Vec4 colours and FOX's byte colours, each way and as a round
 * trip.
 */
#include <gtest/gtest.h>
#include <limits>

#include "panels/ColorConversion.h"

using namespace FX;

// A component is clamped to 0..1, multiplied by 255 and cut off: 0.5 gives 127.5 and so 127, and
// 0.0039 gives 0.99 and so 0. NaN must give 0.
TEST(ColorConversion, ComponentsBecomeTruncatedClampedBytes) {
  const float notANumber = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    osg::Vec4 color;
    FXColor expected;
  } cases[] = {
    {osg::Vec4(1.0f, 0.5f, 0.0f, 1.0f), FXRGBA(255, 127, 0, 255)},
    {osg::Vec4(0.2f, 0.2f, 0.4f, 1.0f), FXRGBA(51, 51, 102, 255)},
    {osg::Vec4(0.498f, 0.999f, 0.0039f, 0.004f), FXRGBA(126, 254, 0, 1)},  // truncated, not rounded
    {osg::Vec4(-0.1f, 1.5f, -100.0f, 7.0f), FXRGBA(0, 255, 0, 255)},
    {osg::Vec4(notANumber, 0.0f, 1.0f, 0.0f), FXRGBA(0, 0, 255, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.color.r() << ", " << c.color.g() << ", " << c.color.b() << ", "
                                    << c.color.a());
    const FXColor color = vec4ToColor(c.color);
    EXPECT_EQ(FXREDVAL(color), FXREDVAL(c.expected));
    EXPECT_EQ(FXGREENVAL(color), FXGREENVAL(c.expected));
    EXPECT_EQ(FXBLUEVAL(color), FXBLUEVAL(c.expected));
    EXPECT_EQ(FXALPHAVAL(color), FXALPHAVAL(c.expected));
  }
}

TEST(ColorConversion, BytesBecomeFractionsOf255) {
  const osg::Vec4 color = colorToVec4(FXRGBA(255, 127, 0, 1));
  EXPECT_EQ(color.r(), 1.0f);
  EXPECT_NEAR(color.g(), 0.498039, 1e-6);
  EXPECT_EQ(color.b(), 0.0f);
  EXPECT_NEAR(color.a(), 1.0 / 255.0, 1e-9);
}

// Accepting the dialog without a change must give back the colour it showed.
TEST(ColorConversion, EveryByteSurvivesTheRoundTrip) {
  for (int byte = 0; byte <= 255; ++byte) {
    // The channels run differently, so a swap of green and blue shows: byte 10 gives 10, 245, 5,
    // 10.
    const FXColor color = FXRGBA(byte, 255 - byte, byte / 2, byte);
    // Since vec4ToColor() truncates, a product that fell just below a whole number would come back
    // one too low.
    ASSERT_EQ(vec4ToColor(colorToVec4(color)), color) << "byte " << byte;
  }
}
