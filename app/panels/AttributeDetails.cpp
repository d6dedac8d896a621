/*
 * Turns a state attribute or a uniform into display text, either as a list of named lines or as
 * one brief line. For an attribute, the concrete class is found at run time and picks what is read
 * from it; a uniform is read through whichever typed array holds its values. The long and the
 * brief forms share the helpers for numbers and uniform values, so both write them alike. An
 * attribute of a class not handled here gives an empty list and an empty brief. The objects are
 * only read, and nothing is kept between calls.
 */
#include "panels/AttributeDetails.h"
#include "panels/ArrayComponents.h"
#include "panels/GLNames.h"
#include "document/NumberFormat.h"

#include <osg/BlendFunc>
#include <osg/CullFace>
#include <osg/Material>
#include <osg/PolygonMode>
#include <osg/Program>
#include <osg/Texture>
#include <osg/Uniform>

namespace {

typedef std::vector<StateDetail> Details;

// The false flag tells these lines from those of addColor, which pass true and a real colour; the
// vector here only fills the field.
void add(Details& details, const std::string& name, const std::string& value) {
  details.push_back(StateDetail{name, value, false, osg::Vec4()});
}

std::string numbers(const osg::Vec4& values) {
  std::string text;
  for (int k = 0; k < 4; ++k) text += std::string(k ? ", " : "") + formatNumber(values[k]).text();
  return text;
}

void addColor(Details& details, const std::string& name, const osg::Vec4& color) {
  details.push_back(StateDetail{name, numbers(color), true, color});
}

// One line when both faces agree, else one per face.
void addColors(Details& details, const std::string& name, const osg::Material& material,
               const osg::Vec4& (osg::Material::*colorOf)(osg::Material::Face) const, bool frontAndBack) {
  // The getter comes in as a member pointer, so one function serves all four colours. With the
  // flag set, the front value speaks for both faces.
  if (frontAndBack) {
    addColor(details, name, (material.*colorOf)(osg::Material::FRONT));
    return;
  }
  addColor(details, name + " (front)", (material.*colorOf)(osg::Material::FRONT));
  addColor(details, name + " (back)", (material.*colorOf)(osg::Material::BACK));
}

const char* colorModeName(osg::Material::ColorMode mode) {
  switch (mode) {
    case osg::Material::AMBIENT: return "AMBIENT";
    case osg::Material::DIFFUSE: return "DIFFUSE";
    case osg::Material::SPECULAR: return "SPECULAR";
    case osg::Material::EMISSION: return "EMISSION";
    case osg::Material::AMBIENT_AND_DIFFUSE: return "AMBIENT_AND_DIFFUSE";
    // OFF shares the return below with any value outside the enumeration. Without a default label,
    // a compiler can still warn about a mode that has no case.
    case osg::Material::OFF: break;
  }
  return "OFF";
}

Details materialDetails(const osg::Material& material) {
  Details details;
  // Each property carries its own front-and-back flag, so one material can show a single Ambient
  // line beside two Diffuse lines.
  addColors(details, "Ambient", material, &osg::Material::getAmbient, material.getAmbientFrontAndBack());
  addColors(details, "Diffuse", material, &osg::Material::getDiffuse, material.getDiffuseFrontAndBack());
  addColors(details, "Specular", material, &osg::Material::getSpecular, material.getSpecularFrontAndBack());
  addColors(details, "Emission", material, &osg::Material::getEmission, material.getEmissionFrontAndBack());
  if (material.getShininessFrontAndBack()) {
    add(details, "Shininess", formatNumber(material.getShininess(osg::Material::FRONT)).text());
  } else {
    add(details, "Shininess (front)", formatNumber(material.getShininess(osg::Material::FRONT)).text());
    add(details, "Shininess (back)", formatNumber(material.getShininess(osg::Material::BACK)).text());
  }
  add(details, "Colour mode", colorModeName(material.getColorMode()));
  return details;
}

std::string sizeOf(const osg::Image& image) {
  std::string size = std::to_string(image.s()) + " x " + std::to_string(image.t());
  // Depth appears only for a volume: 256 by 256 by 1 reads "256 x 256 pixels", while a depth of 32
  // reads "256 x 256 x 32 pixels".
  if (image.r() > 1) size += " x " + std::to_string(image.r());
  return size + " pixels";
}

// A reader that could not find an image file leaves the texture without an
// image, or with one that has a file name and no pixels.
void addImage(Details& details, const osg::Image* image) {
  // Ends here without pixels, since a size and a pixel format would then describe nothing.
  if (!image || !image->data()) {
    add(details, "Image", image && !image->getFileName().empty() ? "missing: " + image->getFileName() : "missing");
    return;
  }
  add(details, "Image", image->getFileName().empty() ? "held in the scene file" : image->getFileName());
  add(details, "Size", sizeOf(*image));
  add(details, "Pixel format", glName(image->getPixelFormat()));
}

Details textureDetails(const osg::Texture& texture) {
  Details details;
  // Only the first image is described, even for a cube map with its six faces. A texture with no
  // images passes NULL, which addImage reports as missing.
  addImage(details, texture.getNumImages() > 0 ? texture.getImage(0) : NULL);
  add(details, "Wrap", "S " + glName(texture.getWrap(osg::Texture::WRAP_S)) + ", T " +
                           glName(texture.getWrap(osg::Texture::WRAP_T)) + ", R " +
                           glName(texture.getWrap(osg::Texture::WRAP_R)));
  add(details, "Filter", "min " + glName(texture.getFilter(osg::Texture::MIN_FILTER)) + ", mag " +
                             glName(texture.getFilter(osg::Texture::MAG_FILTER)));
  return details;
}

Details blendDetails(const osg::BlendFunc& blend) {
  Details details;
  add(details, "Source", glName(blend.getSourceRGB()));
  add(details, "Destination", glName(blend.getDestinationRGB()));
  // The alpha factors get lines only when they differ from the colour factors. If just one of the
  // two differs, both are listed, so the pair can be read together.
  if (blend.getSourceAlpha() != blend.getSourceRGB() || blend.getDestinationAlpha() != blend.getDestinationRGB()) {
    add(details, "Source alpha", glName(blend.getSourceAlpha()));
    add(details, "Destination alpha", glName(blend.getDestinationAlpha()));
  }
  return details;
}

Details programDetails(const osg::Program& program) {
  Details details;
  for (unsigned int i = 0; i < program.getNumShaders(); ++i) {
    const osg::Shader* shader = program.getShader(i);
    // The value is the shader's whole source, so it can run over many lines, unlike the other
    // details. A program without shaders gives an empty list.
    add(details, std::string(shader->getTypename()) + " shader", shader->getShaderSource());
  }
  return details;
}

// A uniform keeps its values in one array chosen by its base type (a bool is held as int), and the
// getters for the other types return NULL. The result can itself be NULL, so callers test it
// before use.
const osg::Array* valuesOf(const osg::Uniform& uniform) {
  if (uniform.getFloatArray()) return uniform.getFloatArray();
  if (uniform.getDoubleArray()) return uniform.getDoubleArray();
  if (uniform.getIntArray()) return uniform.getIntArray();
  if (uniform.getUIntArray()) return uniform.getUIntArray();
  if (uniform.getInt64Array()) return uniform.getInt64Array();
  return uniform.getUInt64Array();
}

// Both first and count are in single numbers, not in vectors or matrices. The caller must make
// sure that first + count does not pass the end of the array; both callers here test this
// beforehand.
std::string elementText(const osg::Array& values, unsigned int first, unsigned int count) {
  std::string text;
  for (unsigned int k = 0; k < count; ++k)
    text += std::string(k ? ", " : "") + formatNumber(componentOf(values, first + k)).text();
  return text;
}

// The file's own name, without the folders the scene found it in.
std::string simpleFileName(const std::string& path) {
  // Either kind of slash counts, whichever platform wrote the path: in "textures/wood.png" the
  // last one is at 8, so the text from 9 on is "wood.png".
  const std::string::size_type slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string textureBrief(const osg::Texture& texture) {
  const osg::Image* image = texture.getNumImages() > 0 ? texture.getImage(0) : NULL;
  // The same test for a missing image as in addImage, but the name is cut to its last part to keep
  // the brief short.
  if (!image || !image->data())
    return image && !image->getFileName().empty() ? "missing: " + simpleFileName(image->getFileName())
                                                   : "image missing";
  const std::string size = std::to_string(image->s()) + " x " + std::to_string(image->t());
  // Gives, say, "wood.png, 256 x 128", or just "256 x 128" for an image without a file name.
  return image->getFileName().empty() ? size : simpleFileName(image->getFileName()) + ", " + size;
}

}

std::vector<StateDetail> attributeDetails(const osg::StateAttribute& attribute) {
  if (const osg::Material* material = dynamic_cast<const osg::Material*>(&attribute)) return materialDetails(*material);
  // asTexture answers for every texture class, so 2D, cube map and other textures need no cast of
  // their own.
  if (const osg::Texture* texture = attribute.asTexture()) return textureDetails(*texture);
  if (const osg::BlendFunc* blend = dynamic_cast<const osg::BlendFunc*>(&attribute)) return blendDetails(*blend);
  // The small kinds fill this list in place; when no cast below succeeds, it is returned empty.
  Details details;
  if (const osg::CullFace* cull = dynamic_cast<const osg::CullFace*>(&attribute)) {
    add(details, "Faces", glName(cull->getMode()));
  } else if (const osg::PolygonMode* polygons = dynamic_cast<const osg::PolygonMode*>(&attribute)) {
    add(details, "Front", glName(polygons->getMode(osg::PolygonMode::FRONT)));
    add(details, "Back", glName(polygons->getMode(osg::PolygonMode::BACK)));
  } else if (const osg::Program* program = dynamic_cast<const osg::Program*>(&attribute)) {
    return programDetails(*program);
  }
  return details;
}

std::vector<StateDetail> uniformDetails(const osg::Uniform& uniform) {
  Details details;
  add(details, "Type", osg::Uniform::getTypename(uniform.getType()));
  const osg::Array* values = valuesOf(uniform);
  // Without stored values, the type line stands alone.
  if (!values) return details;
  const unsigned int components = static_cast<unsigned int>(osg::Uniform::getTypeNumComponents(uniform.getType()));
  const unsigned int elements = uniform.getNumElements();
  // Stops at the last element the array holds in full. Four vec3 elements need 12 numbers; with
  // only 10 there, element 3 fails the test, as (3 + 1) * 3 is 12, and three lines are shown.
  for (unsigned int element = 0; element < elements && (element + 1) * components <= values->getNumElements(); ++element) {
    const std::string name = elements == 1 ? "Value" : "Value [" + std::to_string(element) + "]";
    // Elements lie one after another in the array, so element 2 of a vec3 uniform starts at number
    // 6.
    add(details, name, elementText(*values, element * components, components));
  }
  return details;
}

std::string attributeBrief(const osg::StateAttribute& attribute) {
  // The front face's diffuse colour stands for the whole material, even when the back has another.
  if (const osg::Material* material = dynamic_cast<const osg::Material*>(&attribute))
    return "diffuse " + numbers(material->getDiffuse(osg::Material::FRONT));
  if (const osg::Texture* texture = attribute.asTexture()) return textureBrief(*texture);
  if (const osg::BlendFunc* blend = dynamic_cast<const osg::BlendFunc*>(&attribute))
    return glName(blend->getSourceRGB()) + ", " + glName(blend->getDestinationRGB());
  if (const osg::CullFace* cull = dynamic_cast<const osg::CullFace*>(&attribute)) return glName(cull->getMode());
  if (const osg::PolygonMode* polygons = dynamic_cast<const osg::PolygonMode*>(&attribute)) {
    const std::string front = glName(polygons->getMode(osg::PolygonMode::FRONT));
    const std::string back = glName(polygons->getMode(osg::PolygonMode::BACK));
    // Names the mode once when both faces agree, as addColors does for colours.
    return front == back ? front : front + " front, " + back + " back";
  }
  if (const osg::Program* program = dynamic_cast<const osg::Program*>(&attribute)) {
    const unsigned int count = program->getNumShaders();
    return std::to_string(count) + (count == 1 ? " shader" : " shaders");
  }
  return "";
}

std::string uniformBrief(const osg::Uniform& uniform) {
  std::string brief = osg::Uniform::getTypename(uniform.getType());
  const osg::Array* values = valuesOf(uniform);
  const unsigned int components = static_cast<unsigned int>(osg::Uniform::getTypeNumComponents(uniform.getType()));
  // Only the first element is shown, so an array of five floats gives its type and one number. The
  // test keeps the read inside the array and, for a type without components, avoids a trailing
  // space.
  if (values && components > 0 && components <= values->getNumElements())
    brief += " " + elementText(*values, 0, components);
  return brief;
}
