/*
 * Undoes and redoes a colour change by handing the old or the new colour to the document. The
 * constructors read the old colour from the camera or light, so a command must be created before
 * the change is made.
 */
#include "ColorCommand.h"
#include "SceneDocument.h"

using namespace FX;

FXIMPLEMENT(ColorCommand, EditCommand, NULL, 0)

ColorCommand::ColorCommand() : document(NULL) {}

ColorCommand::ColorCommand(SceneDocument* document, osg::Camera* camera, const osg::Vec4& color)
    : EditCommand("Background Color"), document(document), camera(camera), before(camera->getClearColor()),
      after(color) {}

ColorCommand::ColorCommand(SceneDocument* document, osg::Light* light, const osg::Vec4& color)
    : EditCommand("Ambient Light Color"), document(document), light(light), before(light->getAmbient()),
      after(color) {}

void ColorCommand::undo() {
  show(before);
}

void ColorCommand::redo() {
  show(after);
}

void ColorCommand::show(const osg::Vec4& color) {
  // The public constructors set just one of the two, so no camera means a light.
  if (camera.valid())
    document->setBackground(camera.get(), color);
  else
    document->setAmbient(light.get(), color);
}
