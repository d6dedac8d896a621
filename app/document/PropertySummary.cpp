/*
 * Turns a scene object's property into a few words for a reader, by way of a table that pairs a
 * declaring class and a property name with a function. summaryOf searches the table and calls the
 * matching function, which casts the object to its class and reads it through getters. Lists go
 * through countOf; colours, shininess and bounds go through numbersText, which formats one number
 * at a time. Nothing is changed or kept between calls.
 */
#include "document/PropertySummary.h"
#include "document/NumberFormat.h"

#include <osg/Billboard>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Material>
#include <osg/Program>
#include <osg/Sequence>
#include <osg/Switch>
#include <osg/Uniform>

namespace {

struct Summary {
  const char* owner;   // the class that declares the property
  const char* name;    // the property's name, as the serializer has it
  std::string (*text)(const osg::Object& object);
};

// The cast is not checked at run time, so the object must really be a T. summaryOf relies on its
// caller for this: owner has to name the object's class or one of its bases.
template <class T>
const T& as(const osg::Object& object) {
  return static_cast<const T&>(object);
}

std::string numbersText(const float* numbers, unsigned int count) {
  std::string text;
  for (unsigned int k = 0; k < count; ++k) text += (k ? ", " : "") + std::string(formatNumber(numbers[k]).text());
  return text;
}

std::string pointText(const osg::Vec3& point) {
  return "(" + numbersText(point.ptr(), 3) + ")";
}

// A colour of a material's two faces: once when they are alike.
template <const osg::Vec4& (osg::Material::*get)(osg::Material::Face) const>
std::string faceColors(const osg::Object& object) {
  const osg::Material& material = as<osg::Material>(object);
  const osg::Vec4& front = (material.*get)(osg::Material::FRONT);
  const osg::Vec4& back = (material.*get)(osg::Material::BACK);
  // The comparison is exact, so faces that differ in the slightest are listed separately.
  if (front == back) return numbersText(front.ptr(), 4);
  return "front " + numbersText(front.ptr(), 4) + "; back " + numbersText(back.ptr(), 4);
}

// Apart from faceColors because the getter returns a float by value; the local copies give
// numbersText an address to read from.
std::string shininess(const osg::Object& object) {
  const osg::Material& material = as<osg::Material>(object);
  const float front = material.getShininess(osg::Material::FRONT);
  const float back = material.getShininess(osg::Material::BACK);
  if (front == back) return numbersText(&front, 1);
  return "front " + numbersText(&front, 1) + "; back " + numbersText(&back, 1);
}

// This is the bound set on the node, not the one computed from its children. A sphere is valid
// from radius 0 up, so "none" means a negative radius, as an unset bound has.
std::string nodeBound(const osg::Object& object) {
  const osg::BoundingSphere& bound = as<osg::Node>(object).getInitialBound();
  if (!bound.valid()) return "none";
  return "centre " + pointText(bound.center()) + ", radius " + std::string(formatNumber(bound.radius()).text());
}

std::string drawableBound(const osg::Object& object) {
  const osg::BoundingBox& bound = as<osg::Drawable>(object).getInitialBound();
  if (!bound.valid()) return "none";
  return "from " + pointText(bound._min) + " to " + pointText(bound._max);
}

// The owner is part of the key because a name can recur: InitialBound is a sphere for osg::Node
// but a box for osg::Drawable. Each function must cast to the class its entry names.
const Summary SUMMARIES[] = {
    {"osg::Group", "Children",
     [](const osg::Object& o) { return countOf(as<osg::Group>(o).getNumChildren(), "child", "children"); }},
    {"osg::Geode", "Drawables",
     [](const osg::Object& o) { return countOf(as<osg::Geode>(o).getNumDrawables(), "drawable", "drawables"); }},
    {"osg::Geometry", "PrimitiveSetList",
     [](const osg::Object& o) {
       return countOf(as<osg::Geometry>(o).getNumPrimitiveSets(), "primitive set", "primitive sets");
     }},
    {"osg::Geometry", "TexCoordArrayList",
     [](const osg::Object& o) {
       // Counts the places in the list, empty ones included: an array set for unit 2 alone gives
       // 3.
       return countOf(as<osg::Geometry>(o).getNumTexCoordArrays(), "texture coordinate array",
                      "texture coordinate arrays");
     }},
    {"osg::Geometry", "VertexAttribArrayList",
     [](const osg::Object& o) {
       return countOf(as<osg::Geometry>(o).getNumVertexAttribArrays(), "vertex attribute array",
                      "vertex attribute arrays");
     }},
    {"osg::Switch", "ValueList",
     [](const osg::Object& o) { return countOf(as<osg::Switch>(o).getValueList().size(), "value", "values"); }},
    {"osg::Sequence", "TimeList",
     [](const osg::Object& o) { return countOf(as<osg::Sequence>(o).getTimeList().size(), "time", "times"); }},
    {"osg::Billboard", "PositionList",
     [](const osg::Object& o) {
       return countOf(as<osg::Billboard>(o).getPositionList().size(), "position", "positions");
     }},
    {"osg::Program", "Shaders",
     [](const osg::Object& o) { return countOf(as<osg::Program>(o).getNumShaders(), "shader", "shaders"); }},
    {"osg::Uniform", "Elements",
     [](const osg::Object& o) { return countOf(as<osg::Uniform>(o).getNumElements(), "element", "elements"); }},
    {"osg::Node", "InitialBound", nodeBound},
    {"osg::Drawable", "InitialBound", drawableBound},
    {"osg::Material", "Ambient", faceColors<&osg::Material::getAmbient>},
    {"osg::Material", "Diffuse", faceColors<&osg::Material::getDiffuse>},
    {"osg::Material", "Specular", faceColors<&osg::Material::getSpecular>},
    {"osg::Material", "Emission", faceColors<&osg::Material::getEmission>},
    {"osg::Material", "Shininess", shininess},
};

}

std::string countOf(size_t count, const std::string& singular, const std::string& plural) {
  if (count == 0) return "no " + plural;
  return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

// Only the declaring class matches: "Children" is found under "osg::Group", not under
// "osg::Switch". An empty list still gives text, such as "no children", so "" means that no entry
// matched.
std::string summaryOf(const osg::Object& object, const std::string& owner, const std::string& name) {
  for (const Summary& summary : SUMMARIES)
    if (owner == summary.owner && name == summary.name) return summary.text(object);
  return "";
}
