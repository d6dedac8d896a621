#include "editing/PropertyCommand.h"
#include "document/ObjectProperty.h"
#include "document/SceneWriter.h"

using namespace FX;

FXIMPLEMENT(PropertyCommand, EditCommand, NULL, 0)

namespace {

FXuint sizeOf(const PropertyValue& value) {
  FXuint bytes = static_cast<FXuint>(value.numbers.capacity() * sizeof(double));
  for (const std::string& text : value.texts) bytes += static_cast<FXuint>(sizeof(text) + text.capacity());
  return bytes;
}

PropertyValue valueNamed(const osg::Object& object, const std::string& name) {
  ObjectProperty property;
  return findProperty(object, name, property) ? readProperty(object, property) : PropertyValue();
}

}

PropertyCommand::PropertyCommand() : writer(NULL) {}

PropertyCommand::PropertyCommand(SceneWriter* writer, osg::Object* object, osg::Object* shown,
                                 const std::string& name, const PropertyValue& before, const PropertyValue& after)
    : EditCommand("Change Property"), writer(writer), object(object), shown(shown), name(name), before(before),
      after(after) {}

PropertyCommand* PropertyCommand::make(SceneWriter* writer, osg::Object* object, osg::Object* shown,
                                       const std::string& name, const PropertyValue& value) {
  ObjectProperty property;
  if (!findProperty(*object, name, property) || !refusalOf(property, value).empty()) return NULL;
  const PropertyValue before = readProperty(*object, property);
  if (before == value) return NULL;
  PropertyCommand* command = new PropertyCommand(writer, object, shown, name, before, value);
  command->companions = companionsOf(*object, property);
  for (const std::string& companion : command->companions) command->companionsBefore.push_back(valueNamed(*object, companion));
  return command;
}

// What the write changed besides the property is taken back with it.
void PropertyCommand::undo() {
  writer->writeProperty(object.get(), shown.get(), name, before);
  for (size_t k = 0; k < companions.size(); ++k)
    writer->writeProperty(object.get(), shown.get(), companions[k], companionsBefore[k]);
}

// The first time, the write itself decides what its companions become.
void PropertyCommand::redo() {
  writer->writeProperty(object.get(), shown.get(), name, after);
  if (companionsAfter.empty()) {
    for (const std::string& companion : companions) companionsAfter.push_back(valueNamed(*object, companion));
    return;
  }
  for (size_t k = 0; k < companions.size(); ++k)
    writer->writeProperty(object.get(), shown.get(), companions[k], companionsAfter[k]);
}

FXString PropertyCommand::undoName() const {
  return FXString("Undo Change ") + name.c_str();
}

FXString PropertyCommand::redoName() const {
  return FXString("Redo Change ") + name.c_str();
}

FXuint PropertyCommand::size() const {
  FXuint bytes = static_cast<FXuint>(sizeof(*this) + name.capacity()) + sizeOf(before) + sizeOf(after);
  for (const PropertyValue& value : companionsBefore) bytes += sizeOf(value);
  for (const PropertyValue& value : companionsAfter) bytes += sizeOf(value);
  return bytes;
}
