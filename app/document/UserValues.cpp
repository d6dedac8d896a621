/*
 * Moves an object's user values and descriptions between its user data container, plain lists and
 * the flat PropertyValue form. Reading goes through userValueOf, writing through userObjectOf, and
 * both setters replace a whole list and then drop a container that is left with nothing. Decoding
 * and the casts in userObjectOf check no ranges, so a PropertyValue has to pass
 * refusalOfUserValues before it is decoded and set.
 */
#include "document/UserValues.h"
#include "document/NumberFormat.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <osg/UserDataContainer>
#include <osg/ValueObject>
#include <set>

namespace {

// The cast matches only a value object of exactly T, so an int is not taken for an unsigned int. A
// double holds each bool, int, unsigned int and float exactly, so nothing is lost on the way into
// number.
template <typename T>
bool readNumber(const osg::Object& held, UserValueType type, UserValue& value) {
  const osg::TemplateValueObject<T>* object = dynamic_cast<const osg::TemplateValueObject<T>*>(&held);
  if (!object) return false;
  value.type = type;
  value.number = static_cast<double>(object->getValue());
  return true;
}

// The value that a user object holds; false when it is of no type edited here.
bool userValueOf(const osg::Object& held, UserValue& value) {
  // Overwrites all four fields, because the callers reuse one UserValue through their loops and a
  // text or number from the previous object would otherwise linger.
  value = UserValue{held.getName(), UserValueType::String, "", 0};
  if (const osg::StringValueObject* text = dynamic_cast<const osg::StringValueObject*>(&held)) {
    value.text = text->getValue();
    return true;
  }
  return readNumber<bool>(held, UserValueType::Bool, value) || readNumber<int>(held, UserValueType::Int, value) ||
         readNumber<unsigned int>(held, UserValueType::UInt, value) ||
         readNumber<float>(held, UserValueType::Float, value) || readNumber<double>(held, UserValueType::Double, value);
}

// The new object has no owner until the container takes a reference to it. Converting a double
// outside the target's range is undefined, so number must already have passed refusalOfNumber.
osg::Object* userObjectOf(const UserValue& value) {
  switch (value.type) {
    case UserValueType::String:
      return new osg::StringValueObject(value.name, value.text);
    case UserValueType::Bool:
      return new osg::BoolValueObject(value.name, value.number != 0);
    case UserValueType::Int:
      return new osg::IntValueObject(value.name, static_cast<int>(value.number));
    case UserValueType::UInt:
      return new osg::UIntValueObject(value.name, static_cast<unsigned int>(value.number));
    case UserValueType::Float:
      return new osg::FloatValueObject(value.name, static_cast<float>(value.number));
    case UserValueType::Double:
      return new osg::DoubleValueObject(value.name, value.number);
  }
  return NULL;
}

// What held only what is gone goes too: a save writes no empty container.
void dropEmptyContainer(osg::Object& object) {
  // Values, descriptions and the user data pointer share one container, so clearing one of them
  // must not throw away the others.
  const osg::UserDataContainer* container = object.getUserDataContainer();
  if (container && container->getNumUserObjects() == 0 && container->getNumDescriptions() == 0 &&
      !container->getUserData())
    object.setUserDataContainer(NULL);
}

// Gives the first reason that applies. The finite test comes first, so the floor and range tests
// below only meet ordinary numbers.
std::string refusalOfNumber(const UserValue& value) {
  const double number = value.number;
  const std::string quoted = " for " + value.name + ": " + std::string(formatNumber(number).text());
  // 1e39 is finite as a double but beyond FLT_MAX, about 3.4e38, so it is refused for a Float and
  // accepted for a Double.
  if (!std::isfinite(number) || (value.type == UserValueType::Float && std::fabs(number) > FLT_MAX))
    return "Not a finite number" + quoted;
  const bool whole = value.type == UserValueType::Bool || value.type == UserValueType::Int || value.type == UserValueType::UInt;
  if (whole && number != std::floor(number)) return "Not a whole number" + quoted;
  if (value.type == UserValueType::Bool && number != 0 && number != 1) return "Not 0 or 1" + quoted;
  // The limits themselves pass, as a double represents them exactly: with a 32-bit int, 2147483647
  // is accepted and 2147483648 is not.
  if (value.type == UserValueType::Int && (number < INT_MIN || number > INT_MAX)) return "Out of range" + quoted;
  if (value.type == UserValueType::UInt && (number < 0 || number > UINT_MAX)) return "Out of range" + quoted;
  return "";
}

}

// One null or unreadable user object is enough for false, because setUserValues removes all user
// objects and puts back only the listed ones, which would lose it.
bool userValuesEditable(const osg::Object& object) {
  const osg::UserDataContainer* container = object.getUserDataContainer();
  if (!container) return true;
  UserValue value;
  for (unsigned int k = 0; k < container->getNumUserObjects(); ++k)
    if (!container->getUserObject(k) || !userValueOf(*container->getUserObject(k), value)) return false;
  return true;
}

// Leaves out what userValueOf cannot read, so the list is sure to be complete only when
// userValuesEditable holds.
std::vector<UserValue> userValuesOf(const osg::Object& object) {
  std::vector<UserValue> values;
  const osg::UserDataContainer* container = object.getUserDataContainer();
  if (!container) return values;
  UserValue value;
  for (unsigned int k = 0; k < container->getNumUserObjects(); ++k)
    if (container->getUserObject(k) && userValueOf(*container->getUserObject(k), value)) values.push_back(value);
  return values;
}

void setUserValues(osg::Object& object, const std::vector<UserValue>& values) {
  // Leaves early so that no container is created just to hold nothing.
  if (!object.getUserDataContainer() && values.empty()) return;
  // Emptied from the back, so no remaining object has to change its index. Descriptions and user
  // data in the container are not touched.
  osg::UserDataContainer* container = object.getOrCreateUserDataContainer();
  while (container->getNumUserObjects() != 0) container->removeUserObject(container->getNumUserObjects() - 1);
  for (const UserValue& value : values) container->addUserObject(userObjectOf(value));
  dropEmptyContainer(object);
}

std::vector<std::string> descriptionsOf(const osg::Object& object) {
  const osg::UserDataContainer* container = object.getUserDataContainer();
  return container ? container->getDescriptions() : std::vector<std::string>();
}

void setDescriptions(osg::Object& object, const std::vector<std::string>& descriptions) {
  if (!object.getUserDataContainer() && descriptions.empty()) return;
  object.getOrCreateUserDataContainer()->setDescriptions(descriptions);
  dropEmptyContainer(object);
}

std::string refusalOfDescriptions(const PropertyValue& value) {
  if (!value.numbers.empty()) return "Descriptions are texts";
  for (const std::string& text : value.texts)
    if (text.find('\0') != std::string::npos) return "A description cannot hold a NUL character";
  return "";
}

// Value k takes places 2k and 2k+1 in both lists: an Int named "count" of 7, if it comes first,
// gives the texts "count" and "" and the numbers 2 and 7.
PropertyValue encodeUserValues(const std::vector<UserValue>& values) {
  PropertyValue encoded;
  for (const UserValue& value : values) {
    encoded.texts.push_back(value.name);
    encoded.texts.push_back(value.text);
    encoded.numbers.push_back(static_cast<double>(value.type));
    encoded.numbers.push_back(value.number);
  }
  return encoded;
}

std::vector<UserValue> decodeUserValues(const PropertyValue& value) {
  std::vector<UserValue> values;
  // Testing k + 1 against both sizes stops at the shorter list and ignores half a pair at the end.
  for (size_t k = 0; k + 1 < value.texts.size() && k + 1 < value.numbers.size(); k += 2)
    values.push_back(UserValue{value.texts[k], static_cast<UserValueType>(static_cast<int>(value.numbers[k])),
                               value.texts[k + 1], value.numbers[k + 1]});
  return values;
}

// Checks the shape and all the types before decoding, because decodeUserValues casts each type to
// the enum as it stands.
std::string refusalOfUserValues(const PropertyValue& value) {
  if (value.texts.size() != value.numbers.size() || value.texts.size() % 2 != 0) return "User values come in pairs";
  std::set<std::string> names;
  for (size_t k = 0; k < value.numbers.size(); k += 2) {
    const double type = value.numbers[k];
    // A NaN is refused here too, since it differs from its own floor; an infinity fails one of the
    // range tests.
    if (type != std::floor(type) || type < 0 || type > static_cast<double>(UserValueType::Double))
      return "No such type of user value";
  }
  for (const UserValue& entry : decodeUserValues(value)) {
    if (entry.name.empty()) return "A user value needs a name";
    // The insertion fails when an earlier entry has the same name, so the second of two is the one
    // reported.
    if (!names.insert(entry.name).second) return "There is a user value named " + entry.name + " already";
    if (entry.name.find('\0') != std::string::npos || entry.text.find('\0') != std::string::npos)
      return "A user value cannot hold a NUL character";
    // The number of a String is not looked at, as userObjectOf builds it from the text alone.
    if (entry.type != UserValueType::String) {
      const std::string refusal = refusalOfNumber(entry);
      if (!refusal.empty()) return refusal;
    }
  }
  return "";
}
