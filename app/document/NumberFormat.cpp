/*
 * Turns numbers into short text for display and typed text back into floats.
 */
#include "document/NumberFormat.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
const int SIGNIFICANT_DIGITS = 6;
}

FX::FXString formatNumber(double value) {
  // Wide enough for "-d.ddddde+ddd" and for "-NAN" and "-INF".
  char text[32];
  std::snprintf(text, sizeof text, "%.*G", SIGNIFICANT_DIGITS, value);
  return FX::FXString(text);
}

bool readNumber(const char* text, float& value) {
  char* end = NULL;
  const double number = std::strtod(text, &end);
  // Nothing was converted, as with an empty text.
  if (end == text) return false;
  while (std::isspace(static_cast<unsigned char>(*end))) ++end;
  // Written as a negation so that a NaN, which fails the comparison, is refused along with 1e39.
  if (*end != '\0' || !(std::fabs(number) <= FLT_MAX)) return false;
  value = static_cast<float>(number);
  return true;
}
