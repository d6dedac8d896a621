/*
 * Copies a material's colours, shininess and colour mode into a plain value that can be changed,
 * compared and written back to a material. A table of member pointers lets one loop treat the four
 * colours alike, both when reading and when writing. Edits touch only the copy, so a material
 * changes when applyTo is called on it. The lookup at the end turns a line's name into the colour
 * or shininess and the face that the setters take.
 */
#include "document/MaterialValue.h"

namespace {

typedef const osg::Vec4& (osg::Material::*ColorGetter)(osg::Material::Face) const;
typedef void (osg::Material::*ColorSetter)(osg::Material::Face, const osg::Vec4&);
typedef bool (osg::Material::*BothGetter)() const;

struct ColorAccess {
  const char* name;
  ColorGetter get;
  ColorSetter set;
  BothGetter  both;
};

// The order must match the numbers of MaterialColor: the row index is cast to that enum, and the
// enum indexes colors, which is filled by row.
const ColorAccess COLORS[4] = {
    {"Ambient", &osg::Material::getAmbient, &osg::Material::setAmbient, &osg::Material::getAmbientFrontAndBack},
    {"Diffuse", &osg::Material::getDiffuse, &osg::Material::setDiffuse, &osg::Material::getDiffuseFrontAndBack},
    {"Specular", &osg::Material::getSpecular, &osg::Material::setSpecular, &osg::Material::getSpecularFrontAndBack},
    {"Emission", &osg::Material::getEmission, &osg::Material::setEmission, &osg::Material::getEmissionFrontAndBack},
};

// FRONT_AND_BACK gives 0 too, so color() answers with the front's value for it.
int faceIndex(osg::Material::Face face) {
  return face == osg::Material::BACK ? 1 : 0;
}

// "Name", "Name (front)" or "Name (back)": the face, when the name is base's.
bool faceOfName(const std::string& name, const std::string& base, osg::Material::Face& face) {
  if (name == base) {
    face = osg::Material::FRONT_AND_BACK;
    return true;
  }
  if (name == base + " (front)") {
    face = osg::Material::FRONT;
    return true;
  }
  if (name == base + " (back)") {
    face = osg::Material::BACK;
    return true;
  }
  // face is left as it was, so a caller can try the next base with the same variable.
  return false;
}

}

// The struct gives its flags, shininess and colour mode no initial values, so each is filled here.
// A field added to it belongs here, in applyTo and in operator==.
MaterialValue MaterialValue::of(const osg::Material& material) {
  MaterialValue value;
  for (int c = 0; c < 4; ++c) {
    value.colors[c][0] = (material.*COLORS[c].get)(osg::Material::FRONT);
    value.colors[c][1] = (material.*COLORS[c].get)(osg::Material::BACK);
    value.colorFrontAndBack[c] = (material.*COLORS[c].both)();
  }
  value.shininess[0] = material.getShininess(osg::Material::FRONT);
  value.shininess[1] = material.getShininess(osg::Material::BACK);
  value.shininessFrontAndBack = material.getShininessFrontAndBack();
  value.colorMode = material.getColorMode();
  return value;
}

// Setting a single face clears the material's "both faces" mark, setting
// both sets it: the faces are written in the order that leaves it right.
void MaterialValue::applyTo(osg::Material& material) const {
  for (int c = 0; c < 4; ++c) {
    if (colorFrontAndBack[c]) {
      (material.*COLORS[c].set)(osg::Material::FRONT_AND_BACK, colors[c][0]);
    } else {
      (material.*COLORS[c].set)(osg::Material::FRONT, colors[c][0]);
      (material.*COLORS[c].set)(osg::Material::BACK, colors[c][1]);
    }
  }
  if (shininessFrontAndBack) {
    material.setShininess(osg::Material::FRONT_AND_BACK, shininess[0]);
  } else {
    material.setShininess(osg::Material::FRONT, shininess[0]);
    material.setShininess(osg::Material::BACK, shininess[1]);
  }
  material.setColorMode(colorMode);
}

void MaterialValue::setColor(MaterialColor color, osg::Material::Face face, const osg::Vec4& value) {
  const int c = static_cast<int>(color);
  if (face == osg::Material::FRONT_AND_BACK) {
    colors[c][0] = colors[c][1] = value;
    colorFrontAndBack[c] = true;
  } else {
    colors[c][faceIndex(face)] = value;
    colorFrontAndBack[c] = false;
  }
}

// Setting one face keeps the other's value but parts the two: from 10 on both, setting BACK to 30
// leaves {10, 30} with the mark cleared, and applyTo then writes each face.
void MaterialValue::setShininess(osg::Material::Face face, float value) {
  if (face == osg::Material::FRONT_AND_BACK) {
    shininess[0] = shininess[1] = value;
    shininessFrontAndBack = true;
  } else {
    shininess[faceIndex(face)] = value;
    shininessFrontAndBack = false;
  }
}

const osg::Vec4& MaterialValue::color(MaterialColor color, osg::Material::Face face) const {
  return colors[static_cast<int>(color)][faceIndex(face)];
}

// The marks count as well: equal front and back values set face by face differ from the same value
// set for both.
bool MaterialValue::operator==(const MaterialValue& o) const {
  for (int c = 0; c < 4; ++c)
    if (colors[c][0] != o.colors[c][0] || colors[c][1] != o.colors[c][1] ||
        colorFrontAndBack[c] != o.colorFrontAndBack[c])
      return false;
  return shininess[0] == o.shininess[0] && shininess[1] == o.shininess[1] &&
         shininessFrontAndBack == o.shininessFrontAndBack && colorMode == o.colorMode;
}

MaterialPart materialPartNamed(const std::string& name) {
  MaterialPart part{false, false, MaterialColor::Ambient, osg::Material::FRONT_AND_BACK};
  for (int c = 0; c < 4; ++c)
    if (faceOfName(name, COLORS[c].name, part.face)) {
      part.valid = true;
      part.color = static_cast<MaterialColor>(c);
      return part;
    }
  // color stays Ambient here, so isShininess has to be looked at before color.
  if (faceOfName(name, "Shininess", part.face)) part.valid = part.isShininess = true;
  return part;
}
