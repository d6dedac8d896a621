#include "NumberFormat.h"

#include <cstdio>

namespace {
const int SIGNIFICANT_DIGITS = 6;
}

FX::FXString formatNumber(double value) {
  // Wide enough for "-d.ddddde+ddd" and for "-NAN" and "-INF".
  char text[32];
  std::snprintf(text, sizeof text, "%.*G", SIGNIFICANT_DIGITS, value);
  return FX::FXString(text);
}
