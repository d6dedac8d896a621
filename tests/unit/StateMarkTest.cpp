#include <functional>
#include <gtest/gtest.h>
#include <osg/BlendFunc>
#include <osg/CullFace>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/Material>
#include <osg/PrimitiveSet>
#include <osg/Texture2D>

#include "tree/StateMark.h"

// Which rows are marked, and with which mark: a texture outranks a material,
// which outranks the rest; what changes nothing is not marked.
TEST(StateMark, TellsTexturesMaterialsAndOtherStateOfTheObjectItself) {
  struct Case {
    const char* what;
    std::function<void(osg::StateSet&)> fill;  // NULL: no state set at all
    StateMark mark;
  };
  const std::vector<Case> cases = {
    {"no state set", nullptr, NO_STATE_MARK},
    {"an empty state set", [](osg::StateSet&) {}, NO_STATE_MARK},
    {"a texture on unit 1", [](osg::StateSet& s) { s.setTextureAttribute(1, new osg::Texture2D); }, TEXTURE_MARK},
    {"a texture and a material",
     [](osg::StateSet& s) {
       s.setAttribute(new osg::Material);
       s.setTextureAttributeAndModes(0, new osg::Texture2D);
     },
     TEXTURE_MARK},
    {"a material", [](osg::StateSet& s) { s.setAttribute(new osg::Material); }, MATERIAL_MARK},
    {"a material and a mode",
     [](osg::StateSet& s) {
       s.setAttributeAndModes(new osg::Material);
       s.setMode(GL_LIGHTING, osg::StateAttribute::OFF);
     },
     MATERIAL_MARK},
    {"a mode", [](osg::StateSet& s) { s.setMode(GL_LIGHTING, osg::StateAttribute::OFF); }, OTHER_STATE_MARK},
    {"a mode set back to inherited", [](osg::StateSet& s) { s.setMode(GL_BLEND, osg::StateAttribute::INHERIT); },
     NO_STATE_MARK},
    {"a texture mode only", [](osg::StateSet& s) { s.setTextureMode(0, GL_TEXTURE_2D, osg::StateAttribute::OFF); },
     OTHER_STATE_MARK},
    {"a cull face", [](osg::StateSet& s) { s.setAttribute(new osg::CullFace); }, OTHER_STATE_MARK},
    {"a blend function", [](osg::StateSet& s) { s.setAttribute(new osg::BlendFunc); }, OTHER_STATE_MARK},
    {"a uniform", [](osg::StateSet& s) { s.addUniform(new osg::Uniform("tint", 1.0f)); }, OTHER_STATE_MARK},
    {"a render bin", [](osg::StateSet& s) { s.setRenderingHint(osg::StateSet::TRANSPARENT_BIN); },
     OTHER_STATE_MARK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same on a node and on a drawable.
    osg::ref_ptr<osg::Group> node = new osg::Group;
    osg::ref_ptr<osg::Geometry> drawable = new osg::Geometry;
    if (c.fill) {
      c.fill(*node->getOrCreateStateSet());
      c.fill(*drawable->getOrCreateStateSet());
    }
    EXPECT_EQ(stateMarkOf(*node), c.mark);
    EXPECT_EQ(stateMarkOf(*drawable), c.mark);
  }
}

// The state of a parent is no mark of its children: each row shows only what
// its own object sets.
TEST(StateMark, IsNotInherited) {
  osg::ref_ptr<osg::Group> parent = new osg::Group;
  parent->getOrCreateStateSet()->setAttribute(new osg::Material);
  osg::ref_ptr<osg::Group> child = new osg::Group;
  parent->addChild(child.get());
  EXPECT_EQ(stateMarkOf(*parent), MATERIAL_MARK);
  EXPECT_EQ(stateMarkOf(*child), NO_STATE_MARK);
  osg::ref_ptr<osg::DrawArrays> primitives = new osg::DrawArrays(GL_TRIANGLES);
  EXPECT_EQ(stateMarkOf(*primitives), NO_STATE_MARK);
}
