#include <gtest/gtest.h>
#include <limits>

#include "NumberFormat.h"
#include "ToolkitStrings.h"

TEST(NumberFormat, WritesSixSignificantDigitsWithoutTrailingZeros) {
  const struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},           {0.5, "0.5"},        {100.0, "100"},       {1234567.0, "1.23457E+06"},
      {999999.0, "999999"}, {0.0001, "0.0001"},  {0.00001, "1E-05"},   {-2.75, "-2.75"},
      {1.0 / 3, "0.333333"}, {-1e300, "-1E+300"}, {std::numeric_limits<double>::quiet_NaN(), "NAN"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
  EXPECT_EQ(formatNumber(static_cast<float>(0.1f)), "0.1");  // widened single precision
}
