/*
 * Scores five fixed colours by squared RGB distance from the clear colour and returns the highest
 * scorer.
 */
#include "selection/HighlightColor.h"

#include <osg/Vec3>

osg::Vec4 highlightColorFor(const osg::Vec4& clearColor) {
  // In order of preference: a tie goes to the earlier one.
  static const osg::Vec4 candidates[] = {osg::Vec4(1.0f, 1.0f, 0.0f, 1.0f), osg::Vec4(1.0f, 0.0f, 1.0f, 1.0f),
                                         osg::Vec4(0.0f, 1.0f, 1.0f, 1.0f), osg::Vec4(1.0f, 0.0f, 0.0f, 1.0f),
                                         osg::Vec4(0.0f, 0.0f, 1.0f, 1.0f)};
  const osg::Vec3 clear(clearColor.r(), clearColor.g(), clearColor.b());
  const osg::Vec4* best = &candidates[0];
  // Lower than any squared distance, so the first candidate always sets the mark.
  float bestDistance = -1.0f;
  for (const osg::Vec4& candidate : candidates) {
    const float distance = (osg::Vec3(candidate.r(), candidate.g(), candidate.b()) - clear).length2();
    // Strictly greater keeps the earlier colour on a tie: against black, yellow, magenta and cyan
    // all score 2, and yellow stays.
    if (distance > bestDistance) {
      best = &candidate;
      bestDistance = distance;
    }
  }
  return *best;
}
