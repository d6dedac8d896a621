#include "ColorCommand.h"
#include "tarnix/FXOSGCompositeViewer.h"

using namespace FX;

FXIMPLEMENT(ColorCommand, EditCommand, NULL, 0)

ColorCommand::ColorCommand() : viewer(NULL) {}

ColorCommand::ColorCommand(tarnix::FXOSGCompositeViewer* viewer, osg::Camera* camera, const osg::Vec4& color)
    : EditCommand("Background Color"), viewer(viewer), camera(camera), before(camera->getClearColor()),
      after(color) {}

ColorCommand::ColorCommand(tarnix::FXOSGCompositeViewer* viewer, osg::Light* light, const osg::Vec4& color)
    : EditCommand("Ambient Light Color"), viewer(viewer), light(light), before(light->getAmbient()), after(color) {}

void ColorCommand::undo() {
  show(before);
}

void ColorCommand::redo() {
  show(after);
}

void ColorCommand::show(const osg::Vec4& color) {
  if (camera.valid())
    camera->setClearColor(color);
  else
    light->setAmbient(color);
  viewer->requestFrame();
}
