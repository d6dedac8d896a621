#ifndef USERVALUES_H
#define USERVALUES_H

#include <string>
#include <vector>

#include "document/PropertyValue.h"

namespace osg {
class Object;
}

/// The types of user value that the inspector edits.
enum class UserValueType { String = 0, Bool, Int, UInt, Float, Double };

/// One user value of an object: a name and a string or a number, as the
/// library's user data container keeps it and a save writes it.
struct UserValue {
  std::string   name;
  UserValueType type;
  std::string   text;     // a string's value
  double        number;   // a number's (a flag's 0 or 1)

  bool operator==(const UserValue& other) const {
    return name == other.name && type == other.type && text == other.text && number == other.number;
  }
};

/// Whether the object's user data are only user values of these types (or
/// none at all): only then does the inspector edit them.
bool userValuesEditable(const osg::Object& object);

/// The object's user values, in their order.
std::vector<UserValue> userValuesOf(const osg::Object& object);

/// Make the object's user values exactly these; an object left without any
/// user data loses its container, as one that never had any.
void setUserValues(osg::Object& object, const std::vector<UserValue>& values);

/// The object's descriptions, the free texts its user data container
/// keeps beside the values, in their order.
std::vector<std::string> descriptionsOf(const osg::Object& object);

/// Make the object's descriptions exactly these; an object left without
/// any user data loses its container, as one that never had any.
void setDescriptions(osg::Object& object, const std::vector<std::string>& descriptions);

/// Why the texts cannot be the object's descriptions ("" when they can):
/// numbers besides them, a NUL.
std::string refusalOfDescriptions(const PropertyValue& value);

/// The values as one property value (names and strings as texts, types and
/// numbers as numbers), and back.
PropertyValue encodeUserValues(const std::vector<UserValue>& values);
std::vector<UserValue> decodeUserValues(const PropertyValue& value);

/// Why the values cannot be the object's ("" when they can): a value
/// without a name, two of one name, a NUL, a number its type cannot hold.
std::string refusalOfUserValues(const PropertyValue& value);

#endif
