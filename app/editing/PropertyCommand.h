#ifndef PROPERTYCOMMAND_H
#define PROPERTYCOMMAND_H

#include <osg/Object>
#include <osg/ref_ptr>
#include <string>
#include <vector>

#include "document/EditCommand.h"
#include "document/ObjectProperty.h"
#include "document/PropertyValue.h"

class SceneWriter;

/// Any property of any object, as the library's reflection offers it, given
/// a new value from the inspector: the old and the new value.
class PropertyCommand : public EditCommand {
  FXDECLARE(PropertyCommand)
private:
  SceneWriter*              writer;    // writes the property and tells who shows it
  osg::ref_ptr<osg::Object> object;    // whose property it is
  osg::ref_ptr<osg::Object> shown;     // the node or drawable it was edited from: the object or one it holds
  std::string               name;      // the property's name
  PropertyValue             before;    // its value before the edit
  PropertyValue             after;     // and after
  std::vector<ObjectProperty> candidates;     // until the first write: the properties it may change too
  std::vector<std::string>  companions;        // those it changed
  std::vector<PropertyValue> companionsBefore; // their values before the edit
  std::vector<PropertyValue> companionsAfter;  // and after it
protected:
  PropertyCommand();
private:
  PropertyCommand(const PropertyCommand&);
  void keepChangedCompanions();
  PropertyCommand& operator=(const PropertyCommand&);
  PropertyCommand(SceneWriter* writer, osg::Object* object, osg::Object* shown, const std::string& name,
                  const PropertyValue& before, const PropertyValue& after);
public:
  /// The step that gives object's property of that name the value, edited
  /// from shown; NULL when the object has no such property, the property
  /// cannot take the value, or already has it.
  static PropertyCommand* make(SceneWriter* writer, osg::Object* object, osg::Object* shown,
                               const std::string& name, const PropertyValue& value);

  /// Give the property its value before the edit back.
  virtual void undo();

  /// Give the property the new value again.
  virtual void redo();

  /// "Undo Change NodeMask": the step names the property.
  virtual FX::FXString undoName() const;

  /// "Redo Change NodeMask".
  virtual FX::FXString redoName() const;

  virtual FX::FXuint size() const;

  virtual bool changesDocument() const { return true; }
};

#endif
