#ifndef ATTRIBUTEDETAILS_H
#define ATTRIBUTEDETAILS_H

#include <osg/Vec4>
#include <string>
#include <vector>

namespace osg {
class StateAttribute;
class Uniform;
}

/// One line of what an attribute or a uniform holds: "Diffuse" and
/// "0.8, 0.8, 0.8, 1" (with the colour, for a swatch), "Image" and
/// "reflect.rgb", "VERTEX shader" and its source.
struct StateDetail {
  std::string name;
  std::string value;
  bool        isColor;   // the value is a colour, held in color
  osg::Vec4   color;
};

/// The lines of an attribute: a material's colours, shininess and colour
/// mode; a texture's image file (or that the image is missing), its size in
/// pixels and pixel format, wrap and filter modes; a blend function's
/// factors; the faces a cull face culls; a polygon mode's faces; each
/// shader of a program with its type and source. Other attributes have none.
std::vector<StateDetail> attributeDetails(const osg::StateAttribute& attribute);

/// The lines of a uniform: its type and its values in the number format,
/// one line per element of an array.
std::vector<StateDetail> uniformDetails(const osg::Uniform& uniform);

/// What an attribute holds in a few words, beside its class in a list:
/// a material's diffuse colour, a texture's image file name and size (or
/// "image missing"), a blend function's factors, the faces culled, the
/// polygon modes, a program's number of shaders; "" for other attributes.
std::string attributeBrief(const osg::StateAttribute& attribute);

/// A uniform's type and its first value: "float 0.5", "vec4 1, 0.5, 0, 1".
std::string uniformBrief(const osg::Uniform& uniform);

#endif
