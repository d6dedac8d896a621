/*
 * Holds a table of hand-written accessors that let some properties of scene objects be described,
 * read and written as plain PropertyValue data. standInFor picks a row by class name and property
 * name; the row's describe function then fills an ObjectProperty with the kind and number of
 * components, and its read and write functions carry the value out and back. What a read puts into
 * numbers or texts, and in which order, is what the write of the same row expects. The functions
 * cast the object without checking its type, so a row may be used only on an object of the class
 * it names.
 */
#include "document/StandInProperty.h"
#include "document/UserValues.h"

#include <cstring>
#include <osg/Camera>
#include <osg/LOD>
#include <osg/PagedLOD>
#include <osg/ProxyNode>
#include <osg/Texture>
#include <osgDB/Serializer>
#include <osgText/TextBase>

namespace {

// Pairs of a label and the enum value it stands for. The enum value, not the position in the list,
// is what a read returns and a write casts back, so reordering a list changes no stored value.
typedef std::vector<std::pair<std::string, int> > Choices;

const Choices WRAP_MODES = {{"CLAMP", osg::Texture::CLAMP},
                            {"CLAMP_TO_EDGE", osg::Texture::CLAMP_TO_EDGE},
                            {"CLAMP_TO_BORDER", osg::Texture::CLAMP_TO_BORDER},
                            {"REPEAT", osg::Texture::REPEAT},
                            {"MIRROR", osg::Texture::MIRROR}};

const Choices MIN_FILTERS = {{"LINEAR", osg::Texture::LINEAR},
                             {"LINEAR_MIPMAP_LINEAR", osg::Texture::LINEAR_MIPMAP_LINEAR},
                             {"LINEAR_MIPMAP_NEAREST", osg::Texture::LINEAR_MIPMAP_NEAREST},
                             {"NEAREST", osg::Texture::NEAREST},
                             {"NEAREST_MIPMAP_LINEAR", osg::Texture::NEAREST_MIPMAP_LINEAR},
                             {"NEAREST_MIPMAP_NEAREST", osg::Texture::NEAREST_MIPMAP_NEAREST}};

// Magnification uses no mipmaps, so OpenGL takes only these two of the filters for it.
const Choices MAG_FILTERS = {{"LINEAR", osg::Texture::LINEAR}, {"NEAREST", osg::Texture::NEAREST}};

const Choices RENDER_ORDERS = {{"PRE_RENDER", osg::Camera::PRE_RENDER},
                               {"NESTED_RENDER", osg::Camera::NESTED_RENDER},
                               {"POST_RENDER", osg::Camera::POST_RENDER}};

// Leaves whole, least and most alone; a property that needs them sets them after this call, as
// InheritanceMask does.
void describeNumbers(ObjectProperty& property, unsigned int components, bool single) {
  property.kind = PropertyKind::Numbers;
  property.components = components;
  property.single = single;
}

// A choice travels as one whole number, the enum value that stands beside its label.
void describeChoice(ObjectProperty& property, const Choices& choices) {
  property.kind = PropertyKind::Choice;
  property.components = 1;
  property.whole = true;
  property.choices = choices;
}

// Floats widen to double inside the braces by themselves, but an enum or int that is no constant
// counts as narrowing there, so callers cast those first.
PropertyValue numbers(std::initializer_list<double> values) {
  PropertyValue value;
  value.numbers.assign(values);
  return value;
}

PropertyValue oneText(const std::string& text) {
  PropertyValue value;
  value.texts.push_back(text);
  return value;
}

// A LOD's ranges, a start and an end per child, as single-precision pairs.
void describeRanges(const osg::Object& object, ObjectProperty& property) {
  property.kind = PropertyKind::Ranges;
  // Two numbers per range: a LOD with 3 ranges has 6 components.
  property.components = 2 * static_cast<const osg::LOD&>(object).getNumRanges();
  property.single = true;
}

// Flattens the pairs in child order: the ranges 0 to 50 and 50 to 200 become 0, 50, 50, 200, so
// child k starts at number 2k.
PropertyValue readRanges(const osg::Object& object) {
  PropertyValue value;
  for (const osg::LOD::MinMaxPair& range : static_cast<const osg::LOD&>(object).getRangeList()) {
    value.numbers.push_back(range.first);
    value.numbers.push_back(range.second);
  }
  return value;
}

void writeRanges(osg::Object& object, const PropertyValue& value) {
  osg::LOD& lod = static_cast<osg::LOD&>(object);
  // Six numbers give k = 0, 2, 4 and so children 0, 1, 2. Testing k + 1 keeps an empty list from
  // wrapping around, as size() - 1 would, and passes over a last number without a partner. Ranges
  // past the given numbers keep their values.
  for (unsigned int k = 0; k + 1 < value.numbers.size(); k += 2)
    lod.setRange(k / 2, static_cast<float>(value.numbers[k]), static_cast<float>(value.numbers[k + 1]));
}

// The centre and radius that a LOD or a proxy uses when told to; setting
// the centre would also switch the node to use it, which is its mode's
// business, a property of its own.
template <class Node>
void describeCenter(const osg::Object&, ObjectProperty& property) {
  describeNumbers(property, 4, true);
}

// Serves osg::LOD and osg::ProxyNode alike, as both have these accessors under the same names. The
// centre is read whatever the mode is, even when the node does not use it.
template <class Node>
PropertyValue readCenter(const osg::Object& object) {
  const Node& node = static_cast<const Node&>(object);
  const osg::Vec3 center = node.getCenter();
  return numbers({center.x(), center.y(), center.z(), node.getRadius()});
}

template <class Node>
void writeCenter(osg::Object& object, const PropertyValue& value) {
  Node& node = static_cast<Node&>(object);
  // Must be read before setCenter, which can change it, and put back after. The value has to hold
  // the four numbers that describeCenter announces.
  const typename Node::CenterMode mode = node.getCenterMode();
  node.setCenter(osg::Vec3(value.numbers[0], value.numbers[1], value.numbers[2]));
  node.setCenterMode(mode);
  node.setRadius(static_cast<float>(value.numbers[3]));
}

template <class Node>
void describeFileNames(const osg::Object& object, ObjectProperty& property) {
  property.kind = PropertyKind::FileNames;
  property.components = static_cast<const Node&>(object).getNumFileNames();
}

template <class Node>
PropertyValue readFileNames(const osg::Object& object) {
  const Node& node = static_cast<const Node&>(object);
  PropertyValue value;
  for (unsigned int k = 0; k < node.getNumFileNames(); ++k) value.texts.push_back(node.getFileName(k));
  return value;
}

// Sets names by index and removes none: when a node holds three names and two are given, the third
// stays. For a PagedLOD the other settings of each range are not touched.
template <class Node>
void writeFileNames(osg::Object& object, const PropertyValue& value) {
  Node& node = static_cast<Node&>(object);
  for (unsigned int k = 0; k < value.texts.size(); ++k) node.setFileName(k, value.texts[k]);
}

// The direction is a template argument, so each one gets a function of its own with the same
// parameters as the other rows' reads.
template <osg::Texture::WrapParameter which>
PropertyValue readWrap(const osg::Object& object) {
  return numbers({static_cast<double>(static_cast<const osg::Texture&>(object).getWrap(which))});
}

template <osg::Texture::WrapParameter which>
void writeWrap(osg::Object& object, const PropertyValue& value) {
  // The number is the enum value itself: REPEAT is passed as osg::Texture::REPEAT, not as 3, its
  // position in WRAP_MODES.
  static_cast<osg::Texture&>(object).setWrap(which, static_cast<osg::Texture::WrapMode>(static_cast<int>(value.numbers[0])));
}

template <osg::Texture::FilterParameter which>
PropertyValue readFilter(const osg::Object& object) {
  return numbers({static_cast<double>(static_cast<const osg::Texture&>(object).getFilter(which))});
}

template <osg::Texture::FilterParameter which>
void writeFilter(osg::Object& object, const PropertyValue& value) {
  static_cast<osg::Texture&>(object).setFilter(which, static_cast<osg::Texture::FilterMode>(static_cast<int>(value.numbers[0])));
}

// Each row names the class, the property, and then the functions that describe, read and write it.
// The class is the one that declares the property, so the wrap modes and filters stand once under
// osg::Texture and not under each kind of texture.
const StandInProperty STAND_INS[] = {
    {"osg::LOD", "RangeList", describeRanges, readRanges, writeRanges},
    {"osg::LOD", "UserCenter", describeCenter<osg::LOD>, readCenter<osg::LOD>, writeCenter<osg::LOD>},
    {"osg::PagedLOD", "RangeDataList", describeFileNames<osg::PagedLOD>, readFileNames<osg::PagedLOD>,
     writeFileNames<osg::PagedLOD>},
    {"osg::ProxyNode", "FileNames", describeFileNames<osg::ProxyNode>, readFileNames<osg::ProxyNode>,
     writeFileNames<osg::ProxyNode>},
    {"osg::ProxyNode", "UserCenter", describeCenter<osg::ProxyNode>, readCenter<osg::ProxyNode>,
     writeCenter<osg::ProxyNode>},
    {"osg::Texture", "WRAP_S", [](const osg::Object&, ObjectProperty& p) { describeChoice(p, WRAP_MODES); },
     readWrap<osg::Texture::WRAP_S>, writeWrap<osg::Texture::WRAP_S>},
    {"osg::Texture", "WRAP_T", [](const osg::Object&, ObjectProperty& p) { describeChoice(p, WRAP_MODES); },
     readWrap<osg::Texture::WRAP_T>, writeWrap<osg::Texture::WRAP_T>},
    {"osg::Texture", "WRAP_R", [](const osg::Object&, ObjectProperty& p) { describeChoice(p, WRAP_MODES); },
     readWrap<osg::Texture::WRAP_R>, writeWrap<osg::Texture::WRAP_R>},
    {"osg::Texture", "MIN_FILTER", [](const osg::Object&, ObjectProperty& p) { describeChoice(p, MIN_FILTERS); },
     readFilter<osg::Texture::MIN_FILTER>, writeFilter<osg::Texture::MIN_FILTER>},
    {"osg::Texture", "MAG_FILTER", [](const osg::Object&, ObjectProperty& p) { describeChoice(p, MAG_FILTERS); },
     readFilter<osg::Texture::MAG_FILTER>, writeFilter<osg::Texture::MAG_FILTER>},
    {"osgText::TextBase", "Text",
     [](const osg::Object&, ObjectProperty& p) {
       p.kind = PropertyKind::Text;
       p.components = 1;
     },
     [](const osg::Object& object) {
       // Encoded as UTF-8 here and decoded as UTF-8 in the write, so characters beyond ASCII
       // survive the round trip.
       return oneText(static_cast<const osgText::TextBase&>(object).getText().createUTF8EncodedString());
     },
     [](osg::Object& object, const PropertyValue& value) {
       static_cast<osgText::TextBase&>(object).setText(value.texts[0], osgText::String::ENCODING_UTF8);
     }},
    // The height of a character and its width in heights.
    {"osgText::TextBase", "CharacterSize", [](const osg::Object&, ObjectProperty& p) { describeNumbers(p, 2, true); },
     [](const osg::Object& object) {
       const osgText::TextBase& text = static_cast<const osgText::TextBase&>(object);
       // A height of 32 and a ratio of 0.75 give 32, 0.75: a character 24 wide.
       return numbers({text.getCharacterHeight(), text.getCharacterAspectRatio()});
     },
     [](osg::Object& object, const PropertyValue& value) {
       static_cast<osgText::TextBase&>(object).setCharacterSize(static_cast<float>(value.numbers[0]),
                                                                static_cast<float>(value.numbers[1]));
     }},
    // The order's number, which the file writes beside it, stays as it is.
    {"osg::Camera", "RenderOrder", [](const osg::Object&, ObjectProperty& p) { describeChoice(p, RENDER_ORDERS); },
     [](const osg::Object& object) {
       return numbers({static_cast<double>(static_cast<const osg::Camera&>(object).getRenderOrder())});
     },
     [](osg::Object& object, const PropertyValue& value) {
       osg::Camera& camera = static_cast<osg::Camera&>(object);
       camera.setRenderOrder(static_cast<osg::Camera::RenderOrder>(static_cast<int>(value.numbers[0])),
                             camera.getRenderOrderNum());
     }},
    // The object's user values, which no serializer of its own declares.
    {"osg::Object", "UserValues",
     [](const osg::Object& object, ObjectProperty& p) {
       // Decided for each object anew: the same property may be editable on one object and
       // read-only on another. The count is given in both cases.
       p.kind = userValuesEditable(object) ? PropertyKind::UserValues : PropertyKind::ReadOnly;
       p.components = static_cast<unsigned int>(userValuesOf(object).size());
     },
     [](const osg::Object& object) { return encodeUserValues(userValuesOf(object)); },
     [](osg::Object& object, const PropertyValue& value) { setUserValues(object, decodeUserValues(value)); }},
    // Its descriptions, which the container keeps beside the user values.
    {"osg::Object", "Descriptions",
     [](const osg::Object& object, ObjectProperty& p) {
       // Descriptions are plain strings and go through texts as they are, without the encoding
       // that user values need.
       p.kind = PropertyKind::Descriptions;
       p.components = static_cast<unsigned int>(descriptionsOf(object).size());
     },
     [](const osg::Object& object) {
       PropertyValue value;
       value.texts = descriptionsOf(object);
       return value;
     },
     [](osg::Object& object, const PropertyValue& value) { setDescriptions(object, value.texts); }},
    // Which of the settings a camera takes from the view's: a mask of bits.
    {"osg::Camera", "InheritanceMask",
     [](const osg::Object&, ObjectProperty& p) {
       // Not single precision, as the mask is an int: a float would round 16777217 to 16777216 and
       // lose the lowest bit. A double holds every 32-bit whole number exactly.
       describeNumbers(p, 1, false);
       p.whole = true;
       p.least = 0;
       p.most = osg::CullSettings::ALL_VARIABLES;
     },
     [](const osg::Object& object) {
       return numbers({static_cast<double>(static_cast<const osg::Camera&>(object).getInheritanceMask())});
     },
     [](osg::Object& object, const PropertyValue& value) {
       static_cast<osg::Camera&>(object).setInheritanceMask(static_cast<int>(value.numbers[0]));
     }},
};

}

const StandInProperty* standInFor(const std::string& owner, const std::string& name) {
  // Taken by reference, as the address returned must be that of the table's row and not of a copy
  // that ends with the loop. The row lives as long as the program and the caller does not own it.
  for (const StandInProperty& standIn : STAND_INS)
    if (owner == standIn.owner && name == standIn.name) return &standIn;
  // Names must match exactly and base classes are not tried: "osg::Texture" with "WRAP_S" finds a
  // row, "osg::Texture2D" with "WRAP_S" ends here.
  return NULL;
}
