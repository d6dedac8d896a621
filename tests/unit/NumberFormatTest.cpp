/*
 * Holds number formatting and parsing to tables of examples: formatNumber must give the listed
 * text for each double, and readNumber must tell whether a text is one finite single-precision
 * number, passing the value back through its second argument.
 */
#include <gtest/gtest.h>
#include <limits>

#include "ToolkitStrings.h"
#include "document/NumberFormat.h"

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
  // Seven digits do not fit, so 1234567 rounds to 1.23457E+06, while 999999 still fits in six.
  for (const Case& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
  EXPECT_EQ(formatNumber(static_cast<float>(0.1f)), "0.1");  // widened single precision
}

TEST(NumberFormat, ReadsOnlyTextsThatAreOneFiniteNumber) {
  const struct Case {
    const char* text;
    bool read;
    float value;
  } cases[] = {
      {"2.5e1", true, 25.0f},  {" -3 ", true, -3.0f},   {"0x1p3", true, 8.0f},  {"1e-50", true, 0.0f},
      {"abc", false, 0},       {"", false, 0},          {"   ", false, 0},      {"7 apples", false, 0},
      {"1e999", false, 0},     {"1e39", false, 0},      {"nan", false, 0},      {"-inf", false, 0},
  };
  // Too small is accepted and too large is not: 1e-50 reads as 0, but 1e39 exceeds the largest
  // float.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No case expects 42, so a refused text that wrote anything would show.
    float value = 42.0f;
    EXPECT_EQ(readNumber(c.text, value), c.read);
    EXPECT_EQ(value, c.read ? c.value : 42.0f);  // a refused text leaves the value alone
  }
}
