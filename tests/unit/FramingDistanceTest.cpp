/*
 * Checks the viewing distance by working backwards from it: the share of the view that a sphere
 * would cover at that distance is recomputed and compared with 0.9 in the tighter direction.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "selection/FramingDistance.h"

namespace {

// The share of the view's half extent (vertical, horizontal) that the
// sphere's outline takes from the distance.
double shareOfHalfExtent(double radius, double distance, double halfAngle) {
  // The sphere's outline is seen along tangent lines, so its half angle is asin(radius /
  // distance), not atan; a distance below the radius would give NaN and fail the comparison.
  return std::tan(std::asin(radius / distance)) / std::tan(halfAngle);
}

}

TEST(FramingDistance, TheSphereFillsMostOfTheNarrowerExtent) {
  struct Case {
    const char* name;
    double radius, fovy, aspect;
    bool narrowerIsHorizontal;
  } cases[] = {
    {"a wide view: the height limits", 2.0, 45.0, 4.0 / 3.0, false},
    {"a tall view: the width limits", 2.0, 45.0, 0.5, true},
    {"a square view", 10.0, 30.0, 1.0, false},
    {"a tiny object", 0.001, 45.0, 1.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double distance = framingDistance(c.radius, c.fovy, c.aspect);
    const double halfV = c.fovy * M_PI / 360.0;
    // The aspect scales the tangent, not the angle: 45 degrees at aspect 0.5 gives about 11.7
    // degrees, not 11.25.
    const double halfH = std::atan(std::tan(halfV) * c.aspect);
    const double narrower = c.narrowerIsHorizontal ? halfH : halfV;
    const double wider = c.narrowerIsHorizontal ? halfV : halfH;
    EXPECT_NEAR(shareOfHalfExtent(c.radius, distance, narrower), 0.9, 1e-9);
    EXPECT_LE(shareOfHalfExtent(c.radius, distance, wider), 0.9 + 1e-9);
    EXPECT_GT(distance, c.radius);
  }
}
