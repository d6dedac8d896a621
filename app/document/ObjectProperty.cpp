#include "document/ObjectProperty.h"
#include "document/PropertySummary.h"
#include "document/StandInProperty.h"
#include "document/UserValues.h"
#include "document/NumberFormat.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <osg/Array>
#include <osg/CullSettings>
#include <osg/Image>
#include <osg/Version>
#include <osgDB/ClassInterface>
#include <osgDB/ObjectWrapper>
#include <osgDB/Registry>
#include <osgDB/Serializer>

namespace {

typedef osgDB::BaseSerializer Serializer;

// listProperties adds these two itself, under osg::Object, for an object that has a wrapper.
const char* const USER_VALUES = "UserValues";
const char* const DESCRIPTIONS = "Descriptions";

// The library's reflection without the fallback of its typed calls, which
// read a user value of the same name when the class has no such property,
// and add one when it cannot set it.
class Reflection : public osgDB::ClassInterface {
public:
  template <typename T>
  bool get(const osg::Object& object, const std::string& name, T& value) {
    // The library is told the size and type id of T, so T has to be the one that belongs to the
    // property's serializer type; the TYPED rows pair the two.
    return copyPropertyDataFromObject(&object, name, &value, sizeof(T), osgDB::getTypeEnum<T>());
  }

  template <typename T>
  bool set(osg::Object& object, const std::string& name, const T& value) {
    return copyPropertyDataToObject(&object, name, &value, sizeof(T), osgDB::getTypeEnum<T>());
  }

  bool getObject(const osg::Object& object, const std::string& name, osg::Object*& value) {
    // The size is that of the pointer, since the pointer itself is copied out and not the object.
    // No reference is taken on what it points to.
    return copyPropertyObjectFromObject(&object, name, &value, sizeof(value), Serializer::RW_OBJECT);
  }
};

// One for the program: its streams are made once. It is never destroyed,
// as the library's registry, which it uses, may be gone by the end.
Reflection& reflection() {
  static Reflection* instance = new Reflection;
  return *instance;
}

// Appends one number, or leaves the value as it was when the library does not give the property. A
// double holds the whole types of the table exactly, up to 4294967295 for an unsigned int.
template <typename T>
bool readScalar(const osg::Object& object, const std::string& name, PropertyValue& value) {
  T scalar = T();
  if (!reflection().get(object, name, scalar)) return false;
  value.numbers.push_back(static_cast<double>(scalar));
  return true;
}

// Needs a first number that T can hold, which refusalOf has to have established: the cast from
// double is undefined for a number outside T's range.
template <typename T>
bool writeScalar(osg::Object& object, const std::string& name, const PropertyValue& value) {
  return reflection().set(object, name, static_cast<T>(value.numbers[0]));
}

// N has to be T's own number of components. They are appended in index order, so a Vec4ub of 255,
// 0, 0, 255 gives those four numbers in that order.
template <typename T, unsigned int N>
bool readVector(const osg::Object& object, const std::string& name, PropertyValue& value) {
  T vector;
  if (!reflection().get(object, name, vector)) return false;
  for (unsigned int k = 0; k < N; ++k) value.numbers.push_back(static_cast<double>(vector[k]));
  return true;
}

// Reads N numbers without looking at the count. The vector is filled first and set in one call, so
// the object does not pass through half-changed values.
template <typename T, unsigned int N>
bool writeVector(osg::Object& object, const std::string& name, const PropertyValue& value) {
  T vector;
  for (unsigned int k = 0; k < N; ++k) vector[k] = static_cast<typename T::value_type>(value.numbers[k]);
  return reflection().set(object, name, vector);
}

// The result goes into texts and leaves numbers empty, which is how readOnlyText tells a string
// from numbers.
bool readString(const osg::Object& object, const std::string& name, PropertyValue& value) {
  std::string text;
  if (!reflection().get(object, name, text)) return false;
  value.texts.push_back(text);
  return true;
}

// Needs a first text, which refusalOfTexts makes sure of by its count.
bool writeString(osg::Object& object, const std::string& name, const PropertyValue& value) {
  return reflection().set(object, name, value.texts[0]);
}

// The types a value can be given of, with the numbers they hold.
struct TypedAccess {
  int          type;
  // How many numbers a value has; for a string, how many texts.
  unsigned int components;
  // When this is false, least and most are not looked at.
  bool         whole;
  // Kept as a float, so numbers beyond FLT_MAX are refused although a double could hold them.
  bool         single;
  double       least;
  double       most;
  // Appends to the value given; false when the library does not yield the property.
  bool (*read)(const osg::Object&, const std::string&, PropertyValue&);
  bool (*write)(osg::Object&, const std::string&, const PropertyValue&);
};

const double ANY = 0.0;   // the bounds of a type whose numbers are not whole

const TypedAccess TYPED[] = {
    {Serializer::RW_BOOL, 1, true, false, 0, 1, readScalar<bool>, writeScalar<bool>},
    {Serializer::RW_CHAR, 1, true, false, CHAR_MIN, CHAR_MAX, readScalar<char>, writeScalar<char>},
    {Serializer::RW_UCHAR, 1, true, false, 0, UCHAR_MAX, readScalar<unsigned char>, writeScalar<unsigned char>},
    {Serializer::RW_SHORT, 1, true, false, SHRT_MIN, SHRT_MAX, readScalar<short>, writeScalar<short>},
    {Serializer::RW_USHORT, 1, true, false, 0, USHRT_MAX, readScalar<unsigned short>, writeScalar<unsigned short>},
    {Serializer::RW_INT, 1, true, false, INT_MIN, INT_MAX, readScalar<int>, writeScalar<int>},
    {Serializer::RW_UINT, 1, true, false, 0, UINT_MAX, readScalar<unsigned int>, writeScalar<unsigned int>},
    {Serializer::RW_GLENUM, 1, true, false, 0, UINT_MAX, readScalar<unsigned int>, writeScalar<unsigned int>},
    {Serializer::RW_ENUM, 1, true, false, INT_MIN, INT_MAX, readScalar<int>, writeScalar<int>},
    {Serializer::RW_FLOAT, 1, false, true, ANY, ANY, readScalar<float>, writeScalar<float>},
    {Serializer::RW_DOUBLE, 1, false, false, ANY, ANY, readScalar<double>, writeScalar<double>},
    {Serializer::RW_VEC2F, 2, false, true, ANY, ANY, readVector<osg::Vec2f, 2>, writeVector<osg::Vec2f, 2>},
    {Serializer::RW_VEC2D, 2, false, false, ANY, ANY, readVector<osg::Vec2d, 2>, writeVector<osg::Vec2d, 2>},
    {Serializer::RW_VEC3F, 3, false, true, ANY, ANY, readVector<osg::Vec3f, 3>, writeVector<osg::Vec3f, 3>},
    {Serializer::RW_VEC3D, 3, false, false, ANY, ANY, readVector<osg::Vec3d, 3>, writeVector<osg::Vec3d, 3>},
    {Serializer::RW_VEC4F, 4, false, true, ANY, ANY, readVector<osg::Vec4f, 4>, writeVector<osg::Vec4f, 4>},
    {Serializer::RW_VEC4D, 4, false, false, ANY, ANY, readVector<osg::Vec4d, 4>, writeVector<osg::Vec4d, 4>},
    {Serializer::RW_QUAT, 4, false, false, ANY, ANY, readVector<osg::Quat, 4>, writeVector<osg::Quat, 4>},
    {Serializer::RW_VEC2B, 2, true, false, SCHAR_MIN, SCHAR_MAX, readVector<osg::Vec2b, 2>, writeVector<osg::Vec2b, 2>},
    {Serializer::RW_VEC2UB, 2, true, false, 0, UCHAR_MAX, readVector<osg::Vec2ub, 2>, writeVector<osg::Vec2ub, 2>},
    {Serializer::RW_VEC2S, 2, true, false, SHRT_MIN, SHRT_MAX, readVector<osg::Vec2s, 2>, writeVector<osg::Vec2s, 2>},
    {Serializer::RW_VEC2US, 2, true, false, 0, USHRT_MAX, readVector<osg::Vec2us, 2>, writeVector<osg::Vec2us, 2>},
    {Serializer::RW_VEC2I, 2, true, false, INT_MIN, INT_MAX, readVector<osg::Vec2i, 2>, writeVector<osg::Vec2i, 2>},
    {Serializer::RW_VEC2UI, 2, true, false, 0, UINT_MAX, readVector<osg::Vec2ui, 2>, writeVector<osg::Vec2ui, 2>},
    {Serializer::RW_VEC3B, 3, true, false, SCHAR_MIN, SCHAR_MAX, readVector<osg::Vec3b, 3>, writeVector<osg::Vec3b, 3>},
    {Serializer::RW_VEC3UB, 3, true, false, 0, UCHAR_MAX, readVector<osg::Vec3ub, 3>, writeVector<osg::Vec3ub, 3>},
    {Serializer::RW_VEC3S, 3, true, false, SHRT_MIN, SHRT_MAX, readVector<osg::Vec3s, 3>, writeVector<osg::Vec3s, 3>},
    {Serializer::RW_VEC3US, 3, true, false, 0, USHRT_MAX, readVector<osg::Vec3us, 3>, writeVector<osg::Vec3us, 3>},
    {Serializer::RW_VEC3I, 3, true, false, INT_MIN, INT_MAX, readVector<osg::Vec3i, 3>, writeVector<osg::Vec3i, 3>},
    {Serializer::RW_VEC3UI, 3, true, false, 0, UINT_MAX, readVector<osg::Vec3ui, 3>, writeVector<osg::Vec3ui, 3>},
    {Serializer::RW_VEC4B, 4, true, false, SCHAR_MIN, SCHAR_MAX, readVector<osg::Vec4b, 4>, writeVector<osg::Vec4b, 4>},
    {Serializer::RW_VEC4UB, 4, true, false, 0, UCHAR_MAX, readVector<osg::Vec4ub, 4>, writeVector<osg::Vec4ub, 4>},
    {Serializer::RW_VEC4S, 4, true, false, SHRT_MIN, SHRT_MAX, readVector<osg::Vec4s, 4>, writeVector<osg::Vec4s, 4>},
    {Serializer::RW_VEC4US, 4, true, false, 0, USHRT_MAX, readVector<osg::Vec4us, 4>, writeVector<osg::Vec4us, 4>},
    {Serializer::RW_VEC4I, 4, true, false, INT_MIN, INT_MAX, readVector<osg::Vec4i, 4>, writeVector<osg::Vec4i, 4>},
    {Serializer::RW_VEC4UI, 4, true, false, 0, UINT_MAX, readVector<osg::Vec4ui, 4>, writeVector<osg::Vec4ui, 4>},
    {Serializer::RW_STRING, 1, false, false, ANY, ANY, readString, writeString},
};

// The pointer leads into the constant table and stays valid. NULL means that a value of the type
// cannot be given as numbers or a text.
const TypedAccess* typedAccessOf(int type) {
  for (const TypedAccess& access : TYPED)
    if (access.type == type) return &access;
  return NULL;
}

// Matches "Color" anywhere in the name, or one of the four names as a whole, with case counting:
// "ClearColor" and "Diffuse" pass, "DiffuseMap" does not.
bool isColorName(const std::string& name) {
  static const char* const COLORS[] = {"Ambient", "Diffuse", "Specular", "Emission"};
  if (name.find("Color") != std::string::npos) return true;
  return std::find(std::begin(COLORS), std::end(COLORS), name) != std::end(COLORS);
}

PropertyKind kindOf(const TypedAccess& access, const std::string& name) {
  switch (access.type) {
    case Serializer::RW_BOOL:
      return PropertyKind::Flag;
    case Serializer::RW_ENUM:
      return PropertyKind::Choice;
    case Serializer::RW_STRING:
      return PropertyKind::Text;
    // The name counts for these two types alone; four bytes or integers remain plain numbers
    // whatever they are called.
    case Serializer::RW_VEC4F:
    case Serializer::RW_VEC4D:
      return isColorName(name) ? PropertyKind::Color : PropertyKind::Numbers;
    default:
      return PropertyKind::Numbers;
  }
}

// A new ObjectProperty is read-only with no components, so leaving early without filling it in
// gives a property that is shown and not edited.
ObjectProperty describe(const osg::Object& object, const std::string& owner, Serializer& serializer, int type) {
  ObjectProperty property;
  property.name = serializer.getName();
  property.owner = owner;
  property.type = type;
  if (const StandInProperty* standIn = standInFor(owner, property.name)) {
    standIn->describe(object, property);
    return property;
  }
  const TypedAccess* access = typedAccessOf(type);
  // Both a getter and a setter are needed for editing. Without a setter the property remains
  // read-only, but its type is already noted, and readOnlyText can still read the value by it.
  if (!access || !serializer.supportsGet() || !serializer.supportsSet()) return property;
  property.kind = kindOf(*access, property.name);
  property.components = access->components;
  property.whole = access->whole;
  property.single = access->single;
  property.least = access->least;
  property.most = access->most;
  // There is a lookup for enumerations. It runs from value to name, and the choices hold the pair
  // the other way round.
  if (osgDB::IntLookup* lookup = serializer.getIntLookup())
    for (const auto& entry : lookup->getValueToString()) property.choices.push_back(std::make_pair(entry.second, entry.first));
  return property;
}

// Both ends count as inside. For a library of 161, a span of 0 to 160 is out and one of 161 to 200
// is in.
bool inThisVersion(int first, int last) {
  return first <= OPENSCENEGRAPH_SOVERSION && OPENSCENEGRAPH_SOVERSION <= last;
}

bool inThisVersion(const osgDB::ObjectWrapperAssociate& associate) {
  return inThisVersion(associate._firstVersion, associate._lastVersion);
}

// A wrapper keeps the serializers of older versions of its class, which
// only read older files (a geometry's VertexData, a node's Descriptions);
// the versions a serializer serves are kept from its users, and a member
// pointer taken through a class of its own reads them.
struct SerializerVersions : osgDB::BaseSerializer {
  static bool inThisVersion(const osgDB::BaseSerializer& serializer) {
    // The member is declared in the base class, so this pointer has the base's type and can be
    // applied to any serializer, while access is checked against the derived class it is named
    // through.
    const int osgDB::BaseSerializer::*first = &SerializerVersions::_firstVersion;
    const int osgDB::BaseSerializer::*last = &SerializerVersions::_lastVersion;
    // The leading :: is needed: inside the struct the plain name finds the member function, which
    // hides the free ones.
    return ::inThisVersion(serializer.*first, serializer.*last);
  }
};

// NULL when no wrapper is found under the name; listProperties then passes over that class.
osgDB::ObjectWrapper* wrapperNamed(const std::string& name) {
  return osgDB::Registry::instance()->getObjectWrapperManager()->findWrapper(name);
}

// How far down from osg::Object the class is among the object's classes.
size_t depthOf(const osgDB::ObjectWrapper& wrapper, const std::string& owner) {
  // Classes listed as osg::Object, osg::Node, osg::Group get the depths 0, 1 and 2.
  size_t depth = 0;
  for (const osgDB::ObjectWrapperAssociate& associate : wrapper.getAssociates()) {
    if (associate._name == owner) return depth;
    ++depth;
  }
  // A class that is not in the list gets the list's length, deeper than those that are.
  return depth;
}

// The library wants somewhere to put the type, which is not needed here. The serializer belongs to
// its wrapper and must not be deleted; it is NULL when there is none of that name.
osgDB::BaseSerializer* serializerOf(const osg::Object& object, const std::string& name) {
  Serializer::Type type = Serializer::RW_UNDEFINED;
  return reflection().getSerializer(&object, name, type);
}

// What a property shown but not edited holds, in a few words.
std::string readOnlyText(const osg::Object& object, const ObjectProperty& property) {
  // A summary made for this very property goes before the general wording by type.
  const std::string summary = summaryOf(object, property.owner, property.name);
  if (!summary.empty()) return summary;
  switch (property.type) {
    case Serializer::RW_OBJECT:
    case Serializer::RW_IMAGE: {
      osg::Object* held = NULL;
      // A failed read and an empty slot are both shown as "none".
      if (!reflection().getObject(object, property.name, held) || !held) return "none";
      const osg::Image* image = dynamic_cast<const osg::Image*>(held);
      // A file name tells more than the class; an image without one falls through to its class
      // name.
      if (image && !image->getFileName().empty()) return image->getFileName();
      const std::string heldClass = std::string(held->libraryName()) + "::" + held->className();
      const osg::Array* array = dynamic_cast<const osg::Array*>(held);
      // An osg::Vec3Array of 24 vertices is described by its class and "24 elements".
      return array ? heldClass + ": " + countOf(array->getNumElements(), "element", "elements") : heldClass;
    }
    case Serializer::RW_VECTOR: {
      const osgDB::VectorBaseSerializer* vector = dynamic_cast<osgDB::VectorBaseSerializer*>(serializerOf(object, property.name));
      // Counts as 0 when the serializer is not one for vectors.
      const unsigned int size = vector ? vector->size(object) : 0;
      return countOf(size, "item", "items");
    }
    case Serializer::RW_MATRIXF:
    case Serializer::RW_MATRIXD:
    case Serializer::RW_MATRIX:
      return "4 x 4 matrix";
    default:
      break;
  }
  // A typed value whose serializer has no setter.
  const TypedAccess* access = typedAccessOf(property.type);
  const osgDB::BaseSerializer* serializer = serializerOf(object, property.name);
  PropertyValue value;
  // The tests run from left to right: the pointers are checked before they are used, and a
  // serializer without a getter is not asked to read.
  if (access && serializer && serializer->supportsGet() && access->read(object, property.name, value)) {
    if (!value.texts.empty()) return value.texts[0];
    std::string text;
    // The separator is left out while the text is still empty, so 1, 0.5 and 0 become "1, 0.5, 0".
    for (double number : value.numbers) text += (text.empty() ? "" : ", ") + std::string(formatNumber(number).text());
    return text;
  }
  return "not editable here";
}

// The FXString is a temporary that lives to the end of the statement, by which time the
// std::string has copied its characters.
std::string numberText(double number) {
  return formatNumber(number).text();
}

std::string refusalOfNumber(const ObjectProperty& property, double number) {
  // Goes first, as an infinity equals its own floor and would pass for a whole number below. A
  // single precision property refuses 4E+38, which is finite as a double but above FLT_MAX.
  if (!std::isfinite(number) || (property.single && std::fabs(number) > FLT_MAX))
    return property.name + " takes finite numbers: " + numberText(number);
  // A choice's values are its names' own, whatever its type's bounds.
  if (!property.whole || property.kind == PropertyKind::Choice) return "";
  // This holds for negative numbers too: -2.5 has the floor -3 and is refused, -3 passes.
  if (number != std::floor(number)) return property.name + " takes whole numbers: " + numberText(number);
  // Both bounds are allowed: an unsigned char takes 255 and refuses 256. The message has six
  // significant digits, so INT_MAX appears in it as 2.14748E+09.
  if (number < property.least || number > property.most)
    return property.name + " takes numbers from " + numberText(property.least) + " to " + numberText(property.most) +
           ": " + numberText(number);
  return "";
}

std::string refusalOfTexts(const ObjectProperty& property, const PropertyValue& value) {
  if (!value.numbers.empty() || value.texts.size() != property.components)
    return property.name + " takes " + std::to_string(property.components) + " texts";
  for (const std::string& text : value.texts)
    if (text.find('\0') != std::string::npos) return property.name + " cannot hold a NUL character";
  return "";
}

}

// Gathers the properties from the base class down, so that a derived class can replace what a base
// declared, then sorts them the other way. Nothing is kept between calls; the list describes the
// object as it is now.
std::vector<ObjectProperty> listProperties(const osg::Object& object) {
  std::vector<ObjectProperty> properties;
  osgDB::ObjectWrapper* wrapper = reflection().getObjectWrapper(&object);
  if (!wrapper) return properties;
  for (const osgDB::ObjectWrapperAssociate& associate : wrapper->getAssociates()) {
    // A class that is no base in this version, or that has no wrapper, is passed over without
    // losing the properties of the others.
    osgDB::ObjectWrapper* declaring = inThisVersion(associate) ? wrapperNamed(associate._name) : NULL;
    if (!declaring) continue;
    const osgDB::ObjectWrapper::SerializerList& serializers = declaring->getSerializerList();
    // The serializer list and the type list run side by side: entry k of the one gives the type of
    // entry k of the other.
    for (size_t k = 0; k < serializers.size(); ++k) {
      if (!SerializerVersions::inThisVersion(*serializers[k])) continue;
      const std::string& name = serializers[k]->getName();
      // A more derived class comes later, so an earlier entry of the same name is taken out before
      // the new one goes in. This keeps names unique, which findProperty and companionsOf count
      // on.
      properties.erase(std::remove_if(properties.begin(), properties.end(),
                                      [&name](const ObjectProperty& earlier) { return earlier.name == name; }),
                       properties.end());
      properties.push_back(describe(object, associate._name, *serializers[k], declaring->getTypeList()[k]));
    }
  }
  // The user values and descriptions stand beside what the library
  // declares of every object.
  for (const char* name : {USER_VALUES, DESCRIPTIONS}) {
    ObjectProperty userData;
    userData.name = name;
    userData.owner = "osg::Object";
    // The result is used without a test for NULL, so standInFor must know both names under
    // osg::Object.
    standInFor(userData.owner, userData.name)->describe(object, userData);
    properties.push_back(userData);
  }
  // The library lists the classes from the base down; each class's own
  // properties keep their order.
  std::stable_sort(properties.begin(), properties.end(), [&wrapper](const ObjectProperty& a, const ObjectProperty& b) {
    // The greater depth goes first. Properties of one class compare equal and keep their order, so
    // the user values and descriptions, appended last under osg::Object, remain behind its other
    // properties.
    return depthOf(*wrapper, a.owner) > depthOf(*wrapper, b.owner);
  });
  return properties;
}

bool findProperty(const osg::Object& object, const std::string& name, ObjectProperty& property) {
  // Builds the whole list for one name; a caller that needs several properties does better to list
  // them once.
  for (const ObjectProperty& listed : listProperties(object))
    if (listed.name == name) {
      // Copied out, because the list that holds it is gone when the loop ends. When nothing
      // matches, the caller's property is left as it was.
      property = listed;
      return true;
    }
  return false;
}

PropertyValue readProperty(const osg::Object& object, const ObjectProperty& property) {
  PropertyValue value;
  if (property.kind == PropertyKind::ReadOnly) {
    value.texts.push_back(readOnlyText(object, property));
    return value;
  }
  if (const StandInProperty* standIn = standInFor(property.owner, property.name)) return standIn->read(object);
  const TypedAccess* access = typedAccessOf(property.type);
  // When the type has no row or the read fails, the value has neither numbers nor texts; callers
  // should look before they index it.
  if (access) access->read(object, property.name, value);
  return value;
}

// The pointer is borrowed from the object. A caller that keeps it while the property may change
// has to hold a reference of its own.
osg::Object* heldObject(const osg::Object& object, const ObjectProperty& property) {
  osg::Object* held = NULL;
  // Other types do not hold an object pointer, so the library is not asked to copy one out.
  if (property.type != Serializer::RW_OBJECT && property.type != Serializer::RW_IMAGE) return NULL;
  return reflection().getObject(object, property.name, held) ? held : NULL;
}

std::vector<ObjectProperty> companionsOf(const osg::Object& object, const ObjectProperty& property) {
  std::vector<ObjectProperty> companions;
  // Leaves out the property itself by name, and the read-only ones, as writeProperty would refuse
  // to put them back.
  for (const ObjectProperty& other : listProperties(object))
    if (other.name != property.name && other.kind != PropertyKind::ReadOnly) companions.push_back(other);
  return companions;
}

// Goes from the kind to the shape of the value and then to its contents. The first reason found is
// returned, so a value with several faults is reported for one of them.
std::string refusalOf(const ObjectProperty& property, const PropertyValue& value) {
  if (property.kind == PropertyKind::ReadOnly) return property.name + " cannot be changed here";
  if (property.kind == PropertyKind::UserValues) return refusalOfUserValues(value);
  if (property.kind == PropertyKind::Descriptions) return refusalOfDescriptions(value);
  if (property.kind == PropertyKind::Text || property.kind == PropertyKind::FileNames)
    return refusalOfTexts(property, value);
  // The steps below index the numbers and depend on this count. A text among them is refused as
  // well, even when the count is right.
  if (!value.texts.empty() || value.numbers.size() != property.components)
    return property.name + " takes " + std::to_string(property.components) + " numbers";
  for (double number : value.numbers) {
    const std::string refusal = refusalOfNumber(property, number);
    if (!refusal.empty()) return refusal;
  }
  if (property.kind == PropertyKind::Choice) {
    const int chosen = static_cast<int>(value.numbers[0]);
    const bool known = std::any_of(property.choices.begin(), property.choices.end(),
                                   [chosen](const std::pair<std::string, int>& choice) { return choice.second == chosen; });
    if (!known) return property.name + " has no value " + numberText(value.numbers[0]);
  }
  // The numbers are pairs of start and end: 0, 50, 50, 1000 are two ranges, 0 to 50 and 50 to
  // 1000. Testing k + 1 keeps the loop from reading past the end.
  if (property.kind == PropertyKind::Ranges)
    for (size_t k = 0; k + 1 < value.numbers.size(); k += 2) {
      if (value.numbers[k] < 0) return "A range starts at 0 or beyond: " + numberText(value.numbers[k]);
      // An empty range such as 10 to 10 passes; 10 to 5 is refused. Neighbouring ranges are not
      // compared, so they may overlap or leave gaps.
      if (value.numbers[k + 1] < value.numbers[k])
        return "A range ends at its start or beyond: " + numberText(value.numbers[k]) + " to " +
               numberText(value.numbers[k + 1]);
    }
  return "";
}

bool writeProperty(osg::Object& object, const ObjectProperty& property, const PropertyValue& value) {
  if (!refusalOf(property, value).empty()) return false;
  if (const StandInProperty* standIn = standInFor(property.owner, property.name)) {
    standIn->write(object, value);
    return true;
  }
  const TypedAccess* access = typedAccessOf(property.type);
  // False for a type without a row, and when the library's setter reports failure.
  return access && access->write(object, property.name, value);
}
