#ifndef MATERIALVALUE_H
#define MATERIALVALUE_H

#include <osg/Material>
#include <string>

/// The four colours of a material.
enum class MaterialColor { Ambient = 0, Diffuse = 1, Specular = 2, Emission = 3 };

/// Everything a material holds, to be given back exactly: each colour and
/// the shininess for each face, whether they are one value for both faces,
/// and the colour mode.
struct MaterialValue {
  osg::Vec4                colors[4][2];             // by MaterialColor, then front and back
  bool                     colorFrontAndBack[4];     // the colour is one for both faces
  float                    shininess[2];             // front and back
  bool                     shininessFrontAndBack;
  osg::Material::ColorMode colorMode;

  /// What the material holds now.
  static MaterialValue of(const osg::Material& material);

  /// Give the material these values.
  void applyTo(osg::Material& material) const;

  /// A colour of one face, or of both (FRONT_AND_BACK, which makes them one).
  void setColor(MaterialColor color, osg::Material::Face face, const osg::Vec4& value);

  /// The shininess of one face, or of both.
  void setShininess(osg::Material::Face face, float value);

  /// The colour of a face (the front's for FRONT_AND_BACK).
  const osg::Vec4& color(MaterialColor color, osg::Material::Face face) const;

  bool operator==(const MaterialValue& o) const;
  bool operator!=(const MaterialValue& o) const { return !(*this == o); }
};

/// Which colour or shininess of which face a line of a material's
/// description names ("Diffuse", "Ambient (back)", "Shininess (front)").
struct MaterialPart {
  bool                valid;       // the name is one of those lines
  bool                isShininess;
  MaterialColor       color;       // when not the shininess
  osg::Material::Face face;
};

/// The part a detail line's name stands for; not valid for any other line.
MaterialPart materialPartNamed(const std::string& name);

#endif
