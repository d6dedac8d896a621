#include "selection/FramingDistance.h"

#include <algorithm>
#include <cmath>

namespace {
// The sphere takes this share of the narrower extent of the view.
const double FILL = 0.9;
}

double framingDistance(double radius, double fovyDegrees, double aspect) {
  const double halfVertical = fovyDegrees * M_PI / 360.0;
  const double halfHorizontal = std::atan(std::tan(halfVertical) * aspect);
  const double halfNarrower = std::min(halfVertical, halfHorizontal);
  return radius / std::sin(std::atan(std::tan(halfNarrower) * FILL));
}
