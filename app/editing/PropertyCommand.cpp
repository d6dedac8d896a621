/*
 * Changes one property and takes care of others that shift as a side effect of the write. Creation
 * checks the request and records the values of properties that might follow; the first redo writes
 * and compares, keeping those that really changed. Later undos and redos write the property and
 * then those companions from stored values. The first redo must therefore come before any undo, on
 * an object still in the state that creation saw.
 */
#include "editing/PropertyCommand.h"
#include "document/ObjectProperty.h"
#include "document/SceneWriter.h"

using namespace FX;

FXIMPLEMENT(PropertyCommand, EditCommand, NULL, 0)

namespace {

// Counts reserved capacity, not used length: room for three doubles adds 24 bytes.
FXuint sizeOf(const PropertyValue& value) {
  FXuint bytes = static_cast<FXuint>(value.numbers.capacity() * sizeof(double));
  for (const std::string& text : value.texts) bytes += static_cast<FXuint>(sizeof(text) + text.capacity());
  return bytes;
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
  command->candidates = companionsOf(*object, property);
  // These values must be read before the first write, and in the order of candidates, as
  // keepChangedCompanions pairs the two lists by index.
  for (const ObjectProperty& candidate : command->candidates)
    command->companionsBefore.push_back(readProperty(*object, candidate));
  return command;
}

// Of the properties the first write might have changed besides its own,
// only those it did change are kept: the rest need no writing back.
void PropertyCommand::keepChangedCompanions() {
  // On entry companionsBefore runs parallel to candidates, on leaving to companions. If only B of
  // A, B and C changed, each of the three companion lists ends with one entry, for B.
  std::vector<PropertyValue> changedBefore;
  for (size_t k = 0; k < candidates.size(); ++k) {
    PropertyValue now = readProperty(*object, candidates[k]);
    if (now == companionsBefore[k]) continue;
    companions.push_back(candidates[k].name);
    changedBefore.push_back(companionsBefore[k]);
    companionsAfter.push_back(now);
  }
  companionsBefore.swap(changedBefore);
  // The empty list tells redo that the comparison is done, so later calls replay stored values.
  candidates.clear();
}

// What the write changed besides the property is taken back with it.
void PropertyCommand::undo() {
  writer->writeProperty(object.get(), shown.get(), name, before);
  // Companions come after the property, since writing the property may change them once more and
  // would overwrite values restored earlier.
  for (size_t k = 0; k < companions.size(); ++k)
    writer->writeProperty(object.get(), shown.get(), companions[k], companionsBefore[k]);
}

// The first time, the write itself decides what its companions become.
void PropertyCommand::redo() {
  writer->writeProperty(object.get(), shown.get(), name, after);
  if (!candidates.empty()) {
    keepChangedCompanions();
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
