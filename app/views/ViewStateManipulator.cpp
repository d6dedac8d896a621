#include "views/ViewStateManipulator.h"

#include <osgViewer/View>

ViewStateManipulator::ViewStateManipulator(osg::StateSet* cameraState) : osgGA::StateSetManipulator(cameraState) {
  setKeyEventToggleBackfaceCulling(BACKFACE_CULLING_KEY);
  readState();
}

ViewStateManipulator::~ViewStateManipulator() {}

// The library reads the state only at its first event, so that the menu
// would show every look off until then, and it takes lighting that the
// camera leaves to the scene for off; but a view is lit unless its camera
// turns lighting off, since the scene view's defaults light the scene. A
// texture unit or culling that the camera leaves to the scene counts as the
// library counts it: textures on, culling off.
void ViewStateManipulator::readState() {
  if (!_stateset.valid()) return;
  _initialized = true;
  const osg::StateAttribute::GLModeValue lighting = _stateset->getMode(GL_LIGHTING);
  const osg::StateAttribute::GLModeValue texture = _stateset->getTextureMode(0, GL_TEXTURE_2D);
  _lighting = lighting == osg::StateAttribute::INHERIT || (lighting & osg::StateAttribute::ON) != 0;
  _texture = texture == osg::StateAttribute::INHERIT || (texture & osg::StateAttribute::ON) != 0;
  _backface = (_stateset->getMode(GL_CULL_FACE) & osg::StateAttribute::ON) != 0;
}

bool ViewStateManipulator::isOn(Look look) const {
  switch (look) {
    case LIGHTING:
      return getLightingEnabled();
    case TEXTURES:
      return getTextureEnabled();
    case BACKFACE_CULLING:
      return getBackfaceEnabled();
  }
  return false;
}

void ViewStateManipulator::setOn(Look look, bool on) {
  switch (look) {
    case LIGHTING:
      setLightingEnabled(on);
      break;
    case TEXTURES:
      setTextureEnabled(on);
      break;
    case BACKFACE_CULLING:
      setBackfaceEnabled(on);
      break;
  }
}

ViewStateManipulator* ViewStateManipulator::of(osgViewer::View* view) {
  if (!view) return NULL;
  osgViewer::View::EventHandlers& handlers = view->getEventHandlers();
  for (osgViewer::View::EventHandlers::iterator it = handlers.begin(); it != handlers.end(); ++it)
    if (ViewStateManipulator* manipulator = dynamic_cast<ViewStateManipulator*>(it->get())) return manipulator;
  return NULL;
}
