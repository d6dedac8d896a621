#ifndef COLORCOMMAND_H
#define COLORCOMMAND_H

#include <osg/Camera>
#include <osg/Light>

#include "document/EditCommand.h"

class SceneWriter;

/// A new background colour of a view's camera, or a new ambient colour of
/// the light a view is lit by. Colours belong to the views, not to what a
/// save writes.
class ColorCommand : public EditCommand {
  FXDECLARE(ColorCommand)
private:
  SceneWriter*              writer;   // sets the colour and tells who shows it
  osg::ref_ptr<osg::Camera> camera;   // whose clear colour changed, or NULL
  osg::ref_ptr<osg::Light>  light;    // whose ambient colour changed, or NULL
  osg::Vec4                 before;   // the colour before
  osg::Vec4                 after;    // and after
protected:
  ColorCommand();
private:
  ColorCommand(const ColorCommand&);
  ColorCommand& operator=(const ColorCommand&);
  void show(const osg::Vec4& color);
public:
  /// The camera's clear colour becomes color.
  ColorCommand(SceneWriter* writer, osg::Camera* camera, const osg::Vec4& color);

  /// The light's ambient colour becomes color.
  ColorCommand(SceneWriter* writer, osg::Light* light, const osg::Vec4& color);

  /// Put the colour before back.
  virtual void undo();

  /// Set the new colour again.
  virtual void redo();

  virtual FX::FXuint size() const { return sizeof(*this); }

  virtual bool changesDocument() const { return false; }
};

#endif
