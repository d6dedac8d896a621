#ifndef VIEWCAMERA_H
#define VIEWCAMERA_H

namespace osg {
class Camera;
}

/// How every new view's camera starts: its background, its perspective and
/// the global default state. The views on the canvas and the pictures drawn
/// without a display start the same, so both show a scene alike.
class ViewCamera {
public:
  /// Give camera a new view's clear colour, state, and a perspective
  /// projection of the given width-to-height ratio.
  static void setUp(osg::Camera& camera, double aspectRatio);
};

#endif
