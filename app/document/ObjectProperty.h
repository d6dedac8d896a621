#ifndef OBJECTPROPERTY_H
#define OBJECTPROPERTY_H

#include <string>
#include <utility>
#include <vector>

#include "document/PropertyValue.h"

namespace osg {
class Object;
}

/// How a property is shown and edited.
enum class PropertyKind {
  Flag,        // a check button
  Choice,      // one of the names of an enumeration
  Numbers,     // one number, or a vector's components, each in a field
  Color,       // four components that are a colour: a swatch besides the fields
  Text,        // a string
  Ranges,      // a start and an end per child (a LOD's range list)
  FileNames,   // a file name per child (a paged LOD's or a proxy's)
  UserValues,  // the object's named strings and numbers, which can be added and removed
  Descriptions, // the object's free texts, which can be added and removed
  ReadOnly     // shown, not edited here: a matrix, a list, an object, what has no setter
};

/// One property of a scene object as the library's reflection describes
/// it (or, for the few properties the reflection cannot set through a
/// typed value, as this editor stands in for it), with what a value of it
/// must be.
struct ObjectProperty {
  std::string  name;        // as the serializer and the file name it: "NodeMask", "RangeList"
  std::string  owner;       // the class that declares it: "osg::Node"
  PropertyKind kind;
  int          type;        // the serializer's osgDB::BaseSerializer::Type
  unsigned int components;  // how many numbers a value has (texts, for file names)
  bool         whole;       // the numbers are whole numbers between least and most
  bool         single;      // the numbers are kept in single precision
  double       least;
  double       most;
  std::vector<std::pair<std::string, int> > choices;   // a choice's names and their values

  ObjectProperty()
      : kind(PropertyKind::ReadOnly), type(0), components(0), whole(false), single(false), least(0), most(0) {}
};

/// Every property that the library's reflection offers for the object, in
/// the order of the classes that declare them from the object's own class
/// up to osg::Object, so that what is particular to the object comes
/// first; each property once, under the most derived class that declares
/// it. Empty when the library has no wrapper for the object's class.
std::vector<ObjectProperty> listProperties(const osg::Object& object);

/// The property of the object of that name, as listProperties lists it;
/// false when the object has none: no value is ever written through a
/// name that is merely guessed.
bool findProperty(const osg::Object& object, const std::string& name, ObjectProperty& property);

/// The property's value on the object now. A read-only property's value is
/// one text that says what it holds ("3 items", "osg::StateSet", "none").
PropertyValue readProperty(const osg::Object& object, const ObjectProperty& property);

/// The object that an object-valued property holds, or NULL (none, or the
/// property holds no object).
osg::Object* heldObject(const osg::Object& object, const ObjectProperty& property);

/// The properties of the object that a write of this one may change too,
/// which a step keeps beside it: every other one that can be written back.
/// The library's setters reach beyond their own field here and there (a
/// camera's clear their bits of its inheritance mask, a drawable's display
/// list support turns the use of display lists off), and no list by hand
/// keeps up with them.
std::vector<ObjectProperty> companionsOf(const osg::Object& object, const ObjectProperty& property);

/// Why the property cannot take the value ("" when it can): a read-only
/// property, a count of numbers that is not the property's, a number that
/// is not finite, not whole, or outside the type, a name that is not among
/// the choices, a range that starts below 0 or ends before it starts, a
/// text with a NUL in it.
std::string refusalOf(const ObjectProperty& property, const PropertyValue& value);

/// Give the object's property the value, which refusalOf accepts; false,
/// and nothing written, when the value is refused or the library does not
/// take it. Never adds a user value to the object, as the library's own
/// setter does with a name or type it does not know.
bool writeProperty(osg::Object& object, const ObjectProperty& property, const PropertyValue& value);

#endif
