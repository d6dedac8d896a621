#ifndef STANDINPROPERTY_H
#define STANDINPROPERTY_H

#include "document/ObjectProperty.h"

/// A property that the library's reflection declares but cannot set through
/// a typed value (its serializer writes the file's text itself), and that
/// this editor reads and writes through the class's own interface instead:
/// a LOD's ranges and centre, a paged LOD's and a proxy's file names, a
/// texture's wrap and filter modes, a text's string and character size, a
/// camera's render order and inheritance mask.
struct StandInProperty {
  const char* owner;   // the class that declares the property
  const char* name;    // the property's name, as the serializer has it

  /// Describe the property of the object (its kind, count, choices).
  void (*describe)(const osg::Object& object, ObjectProperty& property);

  /// The property's value on the object.
  PropertyValue (*read)(const osg::Object& object);

  /// Give the object the value, which the property's rules accept.
  void (*write)(osg::Object& object, const PropertyValue& value);
};

/// The stand-in for the property that owner declares under that name, or
/// NULL when there is none.
const StandInProperty* standInFor(const std::string& owner, const std::string& name);

#endif
