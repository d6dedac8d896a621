#include "editing/PropertyCommand.h"
#include "document/SceneDocument.h"
#include "editing/ObjectProperty.h"

using namespace FX;

FXIMPLEMENT(PropertyCommand, EditCommand, NULL, 0)

namespace {

FXuint sizeOf(const PropertyValue& value) {
  FXuint bytes = static_cast<FXuint>(value.numbers.capacity() * sizeof(double));
  for (const std::string& text : value.texts) bytes += static_cast<FXuint>(sizeof(text) + text.capacity());
  return bytes;
}

}

PropertyCommand::PropertyCommand() : document(NULL) {}

PropertyCommand::PropertyCommand(SceneDocument* document, osg::Object* object, osg::Object* shown,
                                 const std::string& name, const PropertyValue& before, const PropertyValue& after)
    : EditCommand("Change Property"), document(document), object(object), shown(shown), name(name), before(before),
      after(after) {}

PropertyCommand* PropertyCommand::make(SceneDocument* document, osg::Object* object, osg::Object* shown,
                                       const std::string& name, const PropertyValue& value) {
  ObjectProperty property;
  if (!findProperty(*object, name, property) || !refusalOf(property, value).empty()) return NULL;
  const PropertyValue before = readProperty(*object, property);
  if (before == value) return NULL;
  return new PropertyCommand(document, object, shown, name, before, value);
}

void PropertyCommand::undo() {
  document->writeProperty(object.get(), shown.get(), name, before);
}

void PropertyCommand::redo() {
  document->writeProperty(object.get(), shown.get(), name, after);
}

FXString PropertyCommand::undoName() const {
  return FXString("Undo Change ") + name.c_str();
}

FXString PropertyCommand::redoName() const {
  return FXString("Redo Change ") + name.c_str();
}

FXuint PropertyCommand::size() const {
  return static_cast<FXuint>(sizeof(*this) + name.capacity()) + sizeOf(before) + sizeOf(after);
}
