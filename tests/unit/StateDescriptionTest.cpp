/*
 * Checks how an OSG state set is put into words: as a list of entries by describeStateSet, as one
 * entry by attributeEntry and as a single line by stateSummary. The sample from everyKindOfState
 * goes through describeStateSet in three of the tests, which look at the full text, the typed
 * fields and the briefs in turn. Expected lists and entry numbers depend on the order of the
 * entries, so a mode, attribute or uniform added to the sample moves those that follow it and the
 * numbers have to move along.
 */
#include <gtest/gtest.h>
#include <osg/BlendFunc>
#include <osg/CullFace>
#include <osg/Light>
#include <osg/Material>
#include <osg/PolygonMode>
#include <osg/Program>
#include <osg/StateSet>
#include <osg/Texture2D>
#include <osg/Uniform>

#include "panels/StateDescription.h"

namespace {

const char* const VERTEX_SOURCE = "void main() { gl_Position = ftransform(); }";
const char* const FRAGMENT_SOURCE = "void main() { gl_FragColor = vec4(1.0); }";

// An entry as one line: its title, a mode's value, then each detail.
std::string line(const StateEntry& entry) {
  std::string text = entry.title;
  // Only a mode's brief is printed here. The briefs of attributes and uniforms are compared in a
  // test of their own, so a wrong one does not show in these lines.
  if (entry.kind == StateEntryKind::Mode) text += " = " + entry.brief;
  for (const StateDetail& detail : entry.details) text += " | " + detail.name + ": " + detail.value;
  return text;
}

std::vector<std::string> lines(const std::vector<StateEntry>& entries) {
  std::vector<std::string> result;
  for (const StateEntry& entry : entries) result.push_back(line(entry));
  return result;
}

osg::ref_ptr<osg::Texture2D> textureOf(osg::Image* image) {
  osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D;
  // A texture left without an image reads "Image: missing", while an image with a name but no
  // pixels reads "Image: missing: gone.png". The sample needs both.
  if (image) texture->setImage(image);
  return texture;
}

osg::ref_ptr<osg::Image> bricks() {
  osg::ref_ptr<osg::Image> image = new osg::Image;
  // Gives the image the 4 x 2 size and the pixel format that the description prints after the file
  // name.
  image->allocateImage(4, 2, 1, GL_RGBA, GL_UNSIGNED_BYTE);
  image->setFileName("bricks.png");
  return image;
}

// What a reader leaves behind when the image file is not there.
osg::ref_ptr<osg::Image> gone() {
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->setFileName("gone.png");
  return image;
}

// Each call builds new objects, so a test that compares pointers has to describe the same state
// set it asks afterwards. The order of the calls is not the order of the entries: OSG keeps modes,
// attributes and uniforms in sorted maps. Lighting (0x0B50) is set first here and still listed
// after cull face (0x0B44).
osg::ref_ptr<osg::StateSet> everyKindOfState() {
  osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
  state->setMode(GL_LIGHTING, osg::StateAttribute::ON);
  state->setMode(GL_BLEND, osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE);
  state->setMode(GL_CULL_FACE, osg::StateAttribute::OFF | osg::StateAttribute::PROTECTED);

  osg::ref_ptr<osg::Material> material = new osg::Material;
  // Front and back differ in the diffuse colour alone, so that one must come out as two details
  // while specular and shininess, equal on both faces, stay one each.
  material->setDiffuse(osg::Material::FRONT, osg::Vec4(0.8f, 0.1f, 0.1f, 1));
  material->setDiffuse(osg::Material::BACK, osg::Vec4(0, 0, 1, 1));
  material->setSpecular(osg::Material::FRONT_AND_BACK, osg::Vec4(1, 1, 1, 1));
  material->setShininess(osg::Material::FRONT_AND_BACK, 32);
  material->setColorMode(osg::Material::DIFFUSE);
  state->setAttribute(material.get());

  osg::ref_ptr<osg::Texture2D> textured = textureOf(bricks().get());
  // R is not set, so the expected text shows OSG's default for it, CLAMP.
  textured->setWrap(osg::Texture::WRAP_S, osg::Texture::REPEAT);
  textured->setWrap(osg::Texture::WRAP_T, osg::Texture::CLAMP_TO_EDGE);
  state->setTextureAttributeAndModes(0, textured.get());
  state->setTextureAttributeAndModes(1, textureOf(NULL).get());
  state->setTextureAttributeAndModes(2, textureOf(gone().get()).get());

  // Plain setAttribute leaves the modes alone. With setAttributeAndModes the blend function and
  // the cull face would turn on GL_BLEND and GL_CULL_FACE, replacing the "on override" and "off
  // protected" set above.
  state->setAttribute(new osg::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA));
  state->setAttribute(new osg::CullFace(osg::CullFace::FRONT));
  state->setAttribute(new osg::PolygonMode(osg::PolygonMode::FRONT_AND_BACK, osg::PolygonMode::LINE));
  osg::ref_ptr<osg::Program> program = new osg::Program;
  program->addShader(new osg::Shader(osg::Shader::VERTEX, VERTEX_SOURCE));
  program->addShader(new osg::Shader(osg::Shader::FRAGMENT, FRAGMENT_SOURCE));
  state->setAttribute(program.get());

  state->addUniform(new osg::Uniform("opacity", 0.5f));
  state->addUniform(new osg::Uniform("tint", osg::Vec4(1, 0.5f, 0, 1)), osg::StateAttribute::OVERRIDE);
  // An array uniform gets one detail for each element, "Value [0]" and "Value [1]", but its brief
  // shows only the first, "float 0.25".
  osg::ref_ptr<osg::Uniform> weights = new osg::Uniform(osg::Uniform::FLOAT, "weights", 2);
  weights->setElement(0, 0.25f);
  weights->setElement(1, 0.75f);
  state->addUniform(weights.get());
  // A sampler uniform holds the number of a texture unit, so its value is the integer 1 and not a
  // texture.
  osg::ref_ptr<osg::Uniform> sampler = new osg::Uniform(osg::Uniform::SAMPLER_2D, "diffuseMap");
  sampler->set(1);
  state->addUniform(sampler.get());
  // This hint selects bin 10 with DepthSortedBin, which makes the last entry of the list.
  state->setRenderingHint(osg::StateSet::TRANSPARENT_BIN);
  return state;
}

}

TEST(StateDescription, ListsEveryModeAttributeUniformAndTheRenderBin) {
  const std::vector<std::string> expected = {
      "GL_CULL_FACE = off protected",
      "GL_LIGHTING = on",
      "GL_BLEND = on override",
      "Unit 0 GL_TEXTURE_2D = on",
      "Unit 1 GL_TEXTURE_2D = on",
      "Unit 2 GL_TEXTURE_2D = on",
      "osg::PolygonMode | Front: LINE | Back: LINE",
      "osg::Material | Ambient: 0.2, 0.2, 0.2, 1 | Diffuse (front): 0.8, 0.1, 0.1, 1 | Diffuse (back): 0, 0, 1, 1"
      " | Specular: 1, 1, 1, 1 | Emission: 0, 0, 0, 1 | Shininess: 32 | Colour mode: DIFFUSE",
      "osg::CullFace | Faces: FRONT",
      "osg::BlendFunc | Source: SRC_ALPHA | Destination: ONE_MINUS_SRC_ALPHA",
      std::string("osg::Program | VERTEX shader: ") + VERTEX_SOURCE + " | FRAGMENT shader: " + FRAGMENT_SOURCE,
      "Unit 0 osg::Texture2D | Image: bricks.png | Size: 4 x 2 pixels | Pixel format: GL_RGBA"
      " | Wrap: S REPEAT, T CLAMP_TO_EDGE, R CLAMP | Filter: min LINEAR_MIPMAP_LINEAR, mag LINEAR",
      "Unit 1 osg::Texture2D | Image: missing | Wrap: S CLAMP, T CLAMP, R CLAMP"
      " | Filter: min LINEAR_MIPMAP_LINEAR, mag LINEAR",
      "Unit 2 osg::Texture2D | Image: missing: gone.png | Wrap: S CLAMP, T CLAMP, R CLAMP"
      " | Filter: min LINEAR_MIPMAP_LINEAR, mag LINEAR",
      "Uniform diffuseMap | Type: sampler2D | Value: 1",
      "Uniform opacity | Type: float | Value: 0.5",
      "Uniform tint override | Type: vec4 | Value: 1, 0.5, 0, 1",
      "Uniform weights | Type: float | Value [0]: 0.25 | Value [1]: 0.75",
      "Render bin 10 DepthSortedBin",
  };
  // The state set is a temporary that lives until the end of this statement; lines has copied
  // everything into strings by then.
  const std::vector<std::string> actual = lines(describeStateSet(*everyKindOfState()));
  // Stops the test when the counts differ, as the loop below would otherwise read past the end of
  // a shorter list.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "entry " << i;
}

TEST(StateDescription, EntriesCarryWhatPanelsDrawAndEdit) {
  osg::ref_ptr<osg::StateSet> state = everyKindOfState();
  // Positions follow the full list above: three plain modes (0 to 2), three texture modes (3 to
  // 5), four more attributes around the material at 7, then the textures of units 0 to 2 at 11 to
  // 13.
  const std::vector<StateEntry> entries = describeStateSet(*state);
  const StateEntry& lighting = entries[1];
  EXPECT_EQ(lighting.kind, StateEntryKind::Mode);
  EXPECT_EQ(lighting.mode, static_cast<unsigned int>(GL_LIGHTING));
  // -1 marks state that belongs to no texture unit; the units themselves count from 0.
  EXPECT_EQ(lighting.unit, -1);
  const StateEntry& material = entries[7];
  // The entry has to refer to the attribute in the state set itself: an equal copy would fail this
  // comparison of pointers.
  EXPECT_EQ(material.object.get(), state->getAttribute(osg::StateAttribute::MATERIAL));
  // Ambient is detail 0, and the split diffuse takes 1 for the front and 2 for the back.
  const StateDetail& backDiffuse = material.details[2];
  EXPECT_TRUE(backDiffuse.isColor);
  EXPECT_EQ(backDiffuse.color, osg::Vec4(0, 0, 1, 1));
  EXPECT_FALSE(material.details[6].isColor);  // shininess
  const StateEntry& secondTexture = entries[12];
  EXPECT_EQ(secondTexture.unit, 1);
  EXPECT_EQ(secondTexture.object.get(), state->getTextureAttribute(1, osg::StateAttribute::TEXTURE));
}

TEST(StateDescription, DescribesAttributesByWhatTheyHold) {
  osg::ref_ptr<osg::Material> shiny = new osg::Material;
  shiny->setShininess(osg::Material::FRONT, 10);
  shiny->setShininess(osg::Material::BACK, 90);
  // The ref_ptr keeps each attribute made in the table alive until its case has run. The rows pair
  // the short and the long form: equal blend factors for colour and alpha give two details,
  // different ones four, and a polygon mode set on the back alone leaves the front at FILL.
  const struct Case {
    osg::ref_ptr<osg::StateAttribute> attribute;
    const char* details;
  } cases[] = {
      {new osg::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO),
       " | Source: SRC_ALPHA | Destination: ONE_MINUS_SRC_ALPHA | Source alpha: ONE | Destination alpha: ZERO"},
      {new osg::BlendFunc(GL_ONE, GL_ONE), " | Source: ONE | Destination: ONE"},
      {new osg::CullFace(osg::CullFace::FRONT_AND_BACK), " | Faces: FRONT_AND_BACK"},
      {new osg::PolygonMode(osg::PolygonMode::BACK, osg::PolygonMode::POINT), " | Front: FILL | Back: POINT"},
      {shiny, " | Ambient: 0.2, 0.2, 0.2, 1 | Diffuse: 0.8, 0.8, 0.8, 1 | Specular: 0, 0, 0, 1"
              " | Emission: 0, 0, 0, 1 | Shininess (front): 10 | Shininess (back): 90 | Colour mode: OFF"},
      {new osg::Light, ""},  // named by its class only
  };
  for (const Case& c : cases) {
    const StateEntry entry = attributeEntry(-1, *c.attribute, osg::StateAttribute::ON);
    // The title is taken from the entry itself, so this compares the details and not the title.
    EXPECT_EQ(line(entry), entry.title + c.details);
  }
}

TEST(StateDescription, SummarisesInOneLineOrSaysThereIsNoState) {
  osg::ref_ptr<osg::StateSet> empty = new osg::StateSet;
  osg::ref_ptr<osg::StateSet> dark = new osg::StateSet;
  dark->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
  // Set without its modes, the material adds one part to the summary, and its flag is told by
  // "protected" alone, with no "on" before it.
  dark->setAttribute(new osg::Material, osg::StateAttribute::PROTECTED);
  osg::ref_ptr<osg::StateSet> unnamedBin = new osg::StateSet;
  unnamedBin->setRenderBinDetails(3, "");
  EXPECT_EQ(stateSummary(NULL), "No state of its own");
  EXPECT_EQ(stateSummary(empty.get()), "No state of its own");
  EXPECT_EQ(stateSummary(dark.get()), "GL_LIGHTING off, osg::Material protected");
  EXPECT_EQ(stateSummary(unnamedBin.get()), "Render bin 3");
}

// A list row shows a mode's value, or what an attribute or uniform holds,
// beside its name.
TEST(StateDescription, SaysInAFewWordsWhatEachEntryHolds) {
  osg::ref_ptr<osg::StateSet> state = everyKindOfState();
  std::vector<std::string> briefs;
  for (const StateEntry& entry : describeStateSet(*state)) briefs.push_back(entry.brief);
  const std::vector<std::string> expected = {
      "off protected", "on", "on override",   // modes: the value goes in the value column
      "on", "on", "on",                       // texture modes
      "LINE",                                 // polygon mode
      "diffuse 0.8, 0.1, 0.1, 1",             // the front's
      "FRONT",                                // cull face
      "SRC_ALPHA, ONE_MINUS_SRC_ALPHA",
      "2 shaders",
      "bricks.png, 4 x 2",
      "image missing",
      "missing: gone.png",
      "sampler2D 1",
      "float 0.5",
      "vec4 1, 0.5, 0, 1",
      "float 0.25",
      "",                                     // render bin
  };
  // Comparing the whole lists checks the number and order of the briefs too, so an entry without
  // one must still give an empty string.
  EXPECT_EQ(briefs, expected);
  // The sample's polygon mode is the same on both faces and reads just "LINE"; when the faces
  // differ, the brief names each.
  osg::ref_ptr<osg::PolygonMode> mixed = new osg::PolygonMode(osg::PolygonMode::BACK, osg::PolygonMode::POINT);
  EXPECT_EQ(attributeEntry(-1, *mixed, osg::StateAttribute::ON).brief, "FILL front, POINT back");
  osg::ref_ptr<osg::Image> deep = new osg::Image;
  deep->allocateImage(2, 2, 1, GL_RGB, GL_UNSIGNED_BYTE);
  // The folders in this name must not reach the brief, which keeps only the last part of the path.
  deep->setFileName("/textures/stone/wall.rgb");
  EXPECT_EQ(attributeEntry(0, *textureOf(deep.get()), osg::StateAttribute::ON).brief, "wall.rgb, 2 x 2");
}
