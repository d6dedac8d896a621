/*
 * Rounds the value of a handle's drag command to whole steps while snapping is active. Each
 * constrain overload reads the command, rounds through roundTo or snappedFactor and writes the
 * result back into it, returning true whether or not it changed anything. gridStepFor derives a
 * step for moves from a scene's radius.
 */
#include "views/HandleSnap.h"

#include <cmath>
#include <osg/Math>

const double HandleSnap::ANGLE_STEP = osg::DegreesToRadians(15.0);
const double HandleSnap::SCALE_STEP = 0.1;

namespace {

double roundTo(double value, double step) {
  return std::round(value / step) * step;
}

// A factor never snaps to nothing: the object would vanish, and no drag
// could bring it back.
double snappedFactor(double factor) {
  const double snapped = roundTo(factor, HandleSnap::SCALE_STEP);
  // A rounded factor is zero or at least about one step, so half a step separates the two despite
  // floating-point error: 0.04 rounds to 0 and returns 0.1.
  if (std::fabs(snapped) >= HandleSnap::SCALE_STEP / 2.0) return snapped;
  return factor < 0.0 ? -HandleSnap::SCALE_STEP : HandleSnap::SCALE_STEP;
}

}

HandleSnap::HandleSnap() : active(false), gridStep(1.0) {}

HandleSnap::~HandleSnap() {}

// The command's translation is in the dragger's frame, which the handles
// scale to keep their size on screen: its length is measured in the world.
bool HandleSnap::constrain(osgManipulator::TranslateInLineCommand& command) const {
  if (!active) return true;
  const osg::Vec3d local = command.getTranslation();
  const double length = osg::Matrixd::transform3x3(local, command.getLocalToWorld()).length();
  if (length <= 0.0) return true;
  command.setTranslation(local * (roundTo(length, gridStep) / length));
  return true;
}

bool HandleSnap::constrain(osgManipulator::TranslateInPlaneCommand& command) const {
  if (!active) return true;
  osg::Vec3d local = command.getTranslation();
  for (int axis = 0; axis < 3; ++axis) {
    osg::Vec3d unit;
    unit[axis] = 1.0;
    const double scale = osg::Matrixd::transform3x3(unit, command.getLocalToWorld()).length();
    // Rounding happens in world length, then goes back to local units: with scale 2 and grid step
    // 1, 0.7 becomes 1.4, rounds to 1 and is stored as 0.5.
    if (scale > 0.0) local[axis] = roundTo(local[axis] * scale, gridStep) / scale;
  }
  command.setTranslation(local);
  return true;
}

bool HandleSnap::constrain(osgManipulator::Scale1DCommand& command) const {
  if (active) command.setScale(snappedFactor(command.getScale()));
  return true;
}

bool HandleSnap::constrain(osgManipulator::ScaleUniformCommand& command) const {
  if (active) command.setScale(snappedFactor(command.getScale()));
  return true;
}

bool HandleSnap::constrain(osgManipulator::Rotate3DCommand& command) const {
  if (!active) return true;
  double angle = 0.0;
  osg::Vec3d axis;
  command.getRotation().getRotate(angle, axis);
  command.setRotation(osg::Quat(roundTo(angle, ANGLE_STEP), axis));
  return true;
}

double gridStepFor(double sceneRadius) {
  // The negated comparison also catches NaN, which sceneRadius <= 0.0 would let through.
  if (!(sceneRadius > 0.0) || !std::isfinite(sceneRadius)) return 1.0;
  return std::pow(10.0, std::round(std::log10(sceneRadius / 10.0)));
}
