#ifndef HANDLESNAP_H
#define HANDLESNAP_H

#include <osgManipulator/Command>
#include <osgManipulator/Constraint>

/// Rounds what a handle's drag does while snapping is on: a move to whole
/// grid steps along its axis (each of a plane's two), a turn to whole steps of 15 degrees, a scale
/// to factors in steps of 0.1. The handles turn it on while Control is held.
class HandleSnap : public osgManipulator::Constraint {
private:
  bool   active;    // Control is held
  double gridStep;  // the length of a grid step, in world units
private:
  HandleSnap(const HandleSnap&);
  HandleSnap& operator=(const HandleSnap&);
protected:
  virtual ~HandleSnap();
public:
  /// The turn's step, in radians.
  static const double ANGLE_STEP;

  /// The scale factor's step.
  static const double SCALE_STEP;

  HandleSnap();

  /// Snap from now on, or not.
  void setActive(bool on) { active = on; }

  /// Snap moves to multiples of step (world units).
  void setGridStep(double step) { gridStep = step; }

  double getGridStep() const { return gridStep; }

  virtual bool constrain(osgManipulator::TranslateInLineCommand& command) const;
  virtual bool constrain(osgManipulator::TranslateInPlaneCommand& command) const;
  virtual bool constrain(osgManipulator::Scale1DCommand& command) const;
  virtual bool constrain(osgManipulator::ScaleUniformCommand& command) const;
  virtual bool constrain(osgManipulator::Rotate3DCommand& command) const;
};

/// The grid step of a scene of the radius: the power of ten nearest to a
/// tenth of it, so that a scene of radius 5 moves in steps of 1, one of
/// radius 500 in steps of 100; 1 for a scene without extent.
double gridStepFor(double sceneRadius);

#endif
