#include "views/ViewCamera.h"

#include <osg/Camera>

namespace {
const osg::Vec4 DEFAULT_CLEAR_COLOR(0.2f, 0.2f, 0.4f, 1.0f);
const double FIELD_OF_VIEW_Y = 45.0;
const double NEAR_PLANE = 0.1;
const double FAR_PLANE = 1000.0;
}

void ViewCamera::setUp(osg::Camera& camera, double aspectRatio) {
  camera.setClearColor(DEFAULT_CLEAR_COLOR);
  camera.setProjectionMatrixAsPerspective(FIELD_OF_VIEW_Y, aspectRatio, NEAR_PLANE, FAR_PLANE);
  // A view's own camera carries the global default state (depth test, a
  // default material); without it scenes render dark and with depth errors.
  camera.getOrCreateStateSet()->setGlobalDefaults();
}
