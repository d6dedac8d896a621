/*
 * Prepares additions to an object's render state and decides whether they may go in. Each maker
 * returns a self-contained StateAddition holding an attribute or a uniform, with the modes needed
 * to switch it on, and touches no state set. The refusal check then compares such an addition with
 * the state set it is meant for and answers with a message for the user, or an empty string for
 * consent. The makers do not check anything themselves, so the check belongs between making and
 * applying.
 */
#include "editing/NewState.h"

#include <osg/AlphaFunc>
#include <osg/BlendFunc>
#include <osg/Material>
#include <osg/PolygonMode>
#include <osg/StateSet>
#include <osg/Texture2D>

namespace {

// The unit is stored twice, for the attribute and for its mode, and both must agree. A unit of -1
// marks state that belongs to no texture unit.
StateAddition attributeTurningOn(osg::StateAttribute* attribute, int unit, osg::StateAttribute::GLMode mode) {
  StateAddition addition;
  addition.attribute = attribute;
  addition.unit = unit;
  addition.modes.push_back(StateAddition::Mode{unit, mode, ModeValue::set(osg::StateAttribute::ON)});
  return addition;
}

// Without a default label a compiler can warn about a kind that has no case; such a kind would
// come out as FLOAT.
osg::Uniform::Type uniformTypeOf(UniformKind kind) {
  switch (kind) {
    case UniformKind::Int:
      return osg::Uniform::INT;
    case UniformKind::Bool:
      return osg::Uniform::BOOL;
    case UniformKind::Vec2:
      return osg::Uniform::FLOAT_VEC2;
    case UniformKind::Vec3:
      return osg::Uniform::FLOAT_VEC3;
    case UniformKind::Vec4:
      return osg::Uniform::FLOAT_VEC4;
    case UniformKind::Float:
      break;
  }
  return osg::Uniform::FLOAT;
}

// Plain range tests do not depend on the locale, and the bytes of accented letters in UTF-8 simply
// fail them.
bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string qualifiedName(const osg::Object& object) {
  return std::string(object.libraryName()) + "::" + object.className();
}

// Finds what the addition would displace. Texture attributes are looked up by unit and type, and
// all textures share one type, so a cube map on unit 0 stands in the way of a new 2D texture
// there. Other attributes also go by member, which tells apart several of one type, such as lights
// by number.
const osg::StateAttribute* heldLike(const osg::StateSet& stateSet, const StateAddition& addition) {
  const osg::StateAttribute& attribute = *addition.attribute;
  if (addition.unit >= 0)
    return stateSet.getTextureAttribute(static_cast<unsigned int>(addition.unit), attribute.getType());
  const osg::StateSet::RefAttributePair* held = stateSet.getAttributePair(attribute.getType(), attribute.getMember());
  return held ? held->first.get() : NULL;
}

}

StateAddition newMaterial() {
  StateAddition addition;
  addition.attribute = new osg::Material;
  return addition;
}

StateAddition newTexture(osg::Image* image) {
  return attributeTurningOn(new osg::Texture2D(image), 0, GL_TEXTURE_2D);
}

// A fragment with alpha 0.25 contributes a quarter of its colour and leaves three quarters of what
// is behind it.
StateAddition newBlendFunction() {
  return attributeTurningOn(new osg::BlendFunc(osg::BlendFunc::SRC_ALPHA, osg::BlendFunc::ONE_MINUS_SRC_ALPHA), -1,
                            GL_BLEND);
}

// No mode is added, because OpenGL has no enable switch for the polygon mode: the attribute alone
// takes effect.
StateAddition newPolygonMode() {
  StateAddition addition;
  addition.attribute = new osg::PolygonMode(osg::PolygonMode::FRONT_AND_BACK, osg::PolygonMode::LINE);
  return addition;
}

StateAddition newAlphaTest() {
  // The comparison is strict, so a fragment with alpha of exactly 0.5 is dropped.
  return attributeTurningOn(new osg::AlphaFunc(osg::AlphaFunc::GREATER, 0.5f), -1, GL_ALPHA_TEST);
}

StateAddition newUniform(const std::string& name, UniformKind kind) {
  StateAddition addition;
  addition.uniform = new osg::Uniform(uniformTypeOf(kind), name);
  return addition;
}

// Characters are tested before the leading digit: "2-x" is refused for its '-', "2x" for its
// digit.
std::string uniformNameRefusal(const std::string& name) {
  if (name.empty()) return "A uniform needs a name.";
  for (char c : name)
    if (!isNameCharacter(c)) return "A uniform's name holds only letters, digits and '_'.";
  if (name[0] >= '0' && name[0] <= '9') return "A uniform's name cannot start with a digit.";
  return "";
}

// The uniform's name is tested before the missing state set is accepted, so a bad name is refused
// for an object without state too. Modes are not compared, only attributes and uniforms.
std::string additionRefusal(const osg::StateSet* stateSet, const StateAddition& addition) {
  if (addition.uniform.valid()) {
    const std::string refusal = uniformNameRefusal(addition.uniform->getName());
    if (!refusal.empty()) return refusal;
  }
  if (!stateSet) return "";
  if (addition.attribute.valid()) {
    const osg::StateAttribute* held = heldLike(*stateSet, addition);
    if (held) {
      const std::string where = addition.unit >= 0 ? " on unit " + std::to_string(addition.unit) : "";
      return "The object's own state has an " + qualifiedName(*held) + where + " already.";
    }
  }
  if (addition.uniform.valid() && stateSet->getUniform(addition.uniform->getName()))
    return "The object's own state has a uniform named " + addition.uniform->getName() + " already.";
  return "";
}
