/*
 * Changes one colour, a camera's clear colour or a light's ambient colour, and can change it back.
 * Each constructor reads the present colour from its object, so the command must be built before
 * the new colour is written.
 */
#include "editing/ColorCommand.h"
#include "document/SceneWriter.h"

using namespace FX;

FXIMPLEMENT(ColorCommand, EditCommand, NULL, 0)

ColorCommand::ColorCommand() : writer(NULL) {}

ColorCommand::ColorCommand(SceneWriter* writer, osg::Camera* camera, const osg::Vec4& color)
    : EditCommand("Background Color"), writer(writer), camera(camera), before(camera->getClearColor()),
      after(color) {}

ColorCommand::ColorCommand(SceneWriter* writer, osg::Light* light, const osg::Vec4& color)
    : EditCommand("Ambient Light Color"), writer(writer), light(light), before(light->getAmbient()),
      after(color) {}

void ColorCommand::undo() {
  show(before);
}

void ColorCommand::redo() {
  show(after);
}

void ColorCommand::show(const osg::Vec4& color) {
  // The constructors set either camera or light, so an empty camera means that light is the
  // target.
  if (camera.valid())
    writer->writeBackground(camera.get(), color);
  else
    writer->writeAmbient(light.get(), color);
}
