#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <osg/AlphaFunc>
#include <osg/BlendFunc>
#include <osg/CullFace>
#include <osg/Geode>
#include <osg/Material>
#include <osg/PolygonMode>
#include <osg/Texture2D>
#include <stdlib.h>

#include "FileContents.h"
#include "SampleScenes.h"
#include "document/SceneDocument.h"
#include "editing/NewState.h"
#include "editing/SceneEdits.h"

using namespace FX;
using osg::StateAttribute;

namespace {

// Stands for the window: keeps every change the document tells of.
class AdditionSpy : public FXObject {
  FXDECLARE(AdditionSpy)
public:
  std::vector<SceneChange> changes;
  long onChanged(FXObject*, FXSelector, void* ptr) {
    const SceneChange& change = *static_cast<const SceneChange*>(ptr);
    if (change.kind != SceneChange::HISTORY) changes.push_back(change);
    return 1;
  }
};

FXDEFMAP(AdditionSpy) AdditionSpyMap[] = {FXMAPFUNC(SEL_CHANGED, 1, AdditionSpy::onChanged)};
FXIMPLEMENT(AdditionSpy, FXObject, AdditionSpyMap, ARRAYNUMBER(AdditionSpyMap))

osg::ref_ptr<osg::Image> namedImage(const char* file) {
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->setFileName(file);
  return image;
}

// scene (lighting off, nothing else) / bare (no state) / geode (texture
// units 0 and 1 emptied, as a state set read from a file may list them) /
// shape (cull face on, blending off, a texture on unit 1, a uniform "level")
class StateAdditions : public ::testing::Test {
protected:
  std::string folder;
  AdditionSpy spy;
  std::unique_ptr<SceneDocument> document;
  osg::ref_ptr<osg::Group> scene, bare;
  osg::ref_ptr<osg::Geode> geode;
  osg::ref_ptr<osg::Geometry> shape;

  void SetUp() override {
    char pattern[] = "/tmp/state-additions-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    makeDocument();
  }

  void TearDown() override {
    document.reset();
    ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
  }

  void makeDocument() {
    scene = new osg::Group;
    scene->setName("scene");
    scene->getOrCreateStateSet()->setMode(GL_LIGHTING, StateAttribute::OFF);
    bare = new osg::Group;
    bare->setName("bare");
    geode = new osg::Geode;
    osg::StateSet* emptied = geode->getOrCreateStateSet();
    emptied->setTextureAttributeAndModes(1, new osg::Texture2D(namedImage("old.png").get()));
    emptied->removeTextureAttribute(1, StateAttribute::TEXTURE);
    emptied->removeTextureMode(1, GL_TEXTURE_2D);
    shape = makeGeometry("shape", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    osg::StateSet* state = shape->getOrCreateStateSet();
    state->setAttributeAndModes(new osg::CullFace, StateAttribute::ON);
    state->setMode(GL_BLEND, StateAttribute::OFF);
    state->setTextureAttributeAndModes(1, new osg::Texture2D(namedImage("detail.png").get()));
    state->addUniform(new osg::Uniform("level", 2.0f));
    geode->addDrawable(shape.get());
    bare->addChild(geode.get());
    scene->addChild(bare.get());
    document.reset(new SceneDocument(NULL, &spy, 1));
    document->newScene(scene.get());
    spy.changes.clear();
  }

  // Every byte of the scene as a save in the library's text format writes it.
  std::string savedText() {
    const std::string file = folder + "/saved.osgt";
    std::string completeCopy;
    EXPECT_TRUE(document->save(file.c_str(), completeCopy));
    return contents(file);
  }

  bool add(osg::Node* owner, const StateAddition& addition, std::string& refusal) {
    return SceneEdits(*document).addState(owner, addition, "Add", refusal);
  }
};

}

// Each addition saves as the same state set by hand would; undo gives back
// the saved text of before to the byte (a state set made for it goes, a
// mode it turned on gets its old value), and redo that of after. The
// document tells of it as a change of the object's state.
TEST_F(StateAdditions, EachAdditionSavesWhatItAddsAndIsUndoneAndRedoneExactly) {
  struct Case {
    const char* name;
    std::function<StateAddition()> addition;
    std::function<void(osg::StateSet&)> byHand;
  };
  const std::vector<Case> kinds = {
      {"a material", [] { return newMaterial(); }, [](osg::StateSet& s) { s.setAttribute(new osg::Material); }},
      {"a texture", [] { return newTexture(namedImage("bricks.png").get()); },
       [](osg::StateSet& s) {
         s.setTextureAttributeAndModes(0, new osg::Texture2D(namedImage("bricks.png").get()), StateAttribute::ON);
       }},
      {"a blend function", [] { return newBlendFunction(); },
       [](osg::StateSet& s) {
         s.setAttributeAndModes(new osg::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA), StateAttribute::ON);
       }},
      {"a polygon mode", [] { return newPolygonMode(); },
       [](osg::StateSet& s) {
         s.setAttribute(new osg::PolygonMode(osg::PolygonMode::FRONT_AND_BACK, osg::PolygonMode::LINE));
       }},
      {"an alpha test", [] { return newAlphaTest(); },
       [](osg::StateSet& s) {
         s.setAttributeAndModes(new osg::AlphaFunc(osg::AlphaFunc::GREATER, 0.5f), StateAttribute::ON);
       }},
      {"a float uniform", [] { return newUniform("opacity", UniformKind::Float); },
       [](osg::StateSet& s) { s.addUniform(new osg::Uniform("opacity", 0.0f)); }},
      {"an int uniform", [] { return newUniform("count", UniformKind::Int); },
       [](osg::StateSet& s) { s.addUniform(new osg::Uniform("count", 0)); }},
      {"a bool uniform", [] { return newUniform("lit", UniformKind::Bool); },
       [](osg::StateSet& s) { s.addUniform(new osg::Uniform("lit", false)); }},
      {"a vec2 uniform", [] { return newUniform("offset", UniformKind::Vec2); },
       [](osg::StateSet& s) { s.addUniform(new osg::Uniform("offset", osg::Vec2())); }},
      {"a vec3 uniform", [] { return newUniform("tint_3", UniformKind::Vec3); },
       [](osg::StateSet& s) { s.addUniform(new osg::Uniform("tint_3", osg::Vec3())); }},
      {"a vec4 uniform", [] { return newUniform("_colour", UniformKind::Vec4); },
       [](osg::StateSet& s) { s.addUniform(new osg::Uniform("_colour", osg::Vec4())); }},
  };
  const struct Owner {
    const char* name;
    std::function<osg::Node*()> node;
  } owners[] = {
      {"to a group without a state set", [this] { return bare.get(); }},
      {"to a group with a mode alone", [this] { return scene.get(); }},
      {"to a geode with emptied texture units", [this] { return geode.get(); }},
      {"to a drawable with a bit of everything", [this] { return shape.get(); }},
  };
  for (const Case& c : kinds)
    for (const Owner& o : owners) {
      SCOPED_TRACE(std::string(c.name) + " " + o.name);
      makeDocument();
      c.byHand(*o.node()->getOrCreateStateSet());
      const std::string expected = savedText();
      makeDocument();
      const std::string before = savedText();
      std::string refusal;
      ASSERT_TRUE(add(o.node(), c.addition(), refusal)) << refusal;
      EXPECT_EQ(refusal, "");
      EXPECT_TRUE(document->isModified());
      const std::string after = savedText();
      EXPECT_EQ(after, expected);
      EXPECT_NE(after, before);
      ASSERT_EQ(spy.changes.size(), 1u);
      EXPECT_EQ(spy.changes[0].kind, SceneChange::STATE);
      EXPECT_EQ(spy.changes[0].object.get(), o.node());

      document->getHistory().undo();
      EXPECT_EQ(savedText(), before);
      document->getHistory().redo();
      EXPECT_EQ(savedText(), after);
      document->getHistory().undo();
      EXPECT_EQ(savedText(), before);
      EXPECT_EQ(spy.changes.size(), 4u);
      EXPECT_EQ(document->getHistory().undoCount(), 0);
    }
}

// What the object's own state holds already is refused, not replaced, and
// so is a uniform with a name no shader can use; the scene, the history
// and the change mark stay as they were, and nothing is told.
TEST_F(StateAdditions, AnAdditionThatWouldReplaceOrMisnameIsRefusedWithAReason) {
  const struct Case {
    const char* name;
    std::function<osg::Node*()> owner;
    std::function<StateAddition()> addition;
    std::string refusal;
  } cases[] = {
      {"a second material",
       [this] {
         shape->getStateSet()->setAttribute(new osg::Material);
         return shape.get();
       },
       [] { return newMaterial(); }, "The object's own state has an osg::Material already."},
      {"a texture where unit 0 has one",
       [this] {
         shape->getStateSet()->setTextureAttribute(0, new osg::Texture2D);
         return shape.get();
       },
       [] { return newTexture(namedImage("bricks.png").get()); },
       "The object's own state has an osg::Texture2D on unit 0 already."},
      {"a uniform of a name the state has", [this] { return shape.get(); },
       [] { return newUniform("level", UniformKind::Int); },
       "The object's own state has a uniform named level already."},
      {"a uniform without a name", [this] { return bare.get(); }, [] { return newUniform("", UniformKind::Float); },
       "A uniform needs a name."},
      {"a uniform named with a blank", [this] { return bare.get(); },
       [] { return newUniform("my level", UniformKind::Float); },
       "A uniform's name holds only letters, digits and '_'."},
      {"a uniform named with a dot", [this] { return shape.get(); },
       [] { return newUniform("light.colour", UniformKind::Vec3); },
       "A uniform's name holds only letters, digits and '_'."},
      {"a uniform named from a digit", [this] { return bare.get(); },
       [] { return newUniform("2nd", UniformKind::Float); }, "A uniform's name cannot start with a digit."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeDocument();
    osg::Node* owner = c.owner();
    const osg::ref_ptr<osg::StateSet> held = owner->getStateSet();
    const std::string before = savedText();
    std::string refusal;
    EXPECT_FALSE(add(owner, c.addition(), refusal));
    EXPECT_EQ(refusal, c.refusal);
    EXPECT_FALSE(document->getHistory().canUndo());
    EXPECT_FALSE(document->isModified());
    EXPECT_TRUE(spy.changes.empty());
    EXPECT_EQ(owner->getStateSet(), held.get()) << "no state set is made for a refusal";
    EXPECT_EQ(savedText(), before);
  }
}

// The state set made for an addition leaves with it and comes back with
// the redo, the same object holding the same attribute.
TEST_F(StateAdditions, AStateSetMadeForAnAdditionGoesAndComesWithIt) {
  std::string refusal;
  ASSERT_TRUE(add(bare.get(), newAlphaTest(), refusal));
  const osg::ref_ptr<osg::StateSet> made = bare->getStateSet();
  ASSERT_TRUE(made.valid());
  const osg::ref_ptr<StateAttribute> test = made->getAttribute(StateAttribute::ALPHAFUNC);
  ASSERT_TRUE(test.valid());
  document->getHistory().undo();
  EXPECT_EQ(bare->getStateSet(), nullptr);
  document->getHistory().redo();
  EXPECT_EQ(bare->getStateSet(), made.get());
  EXPECT_EQ(made->getAttribute(StateAttribute::ALPHAFUNC), test.get());
  EXPECT_EQ(made->getMode(GL_ALPHA_TEST), static_cast<unsigned int>(StateAttribute::ON));
}

// A new image for a texture of the object's own state, found or replacing
// the one it shows, is one step that undo takes back to the old image and
// its name; the image it has already is no step.
TEST_F(StateAdditions, ATexturesImageIsReplacedAsOneStep) {
  osg::Texture2D* texture =
      dynamic_cast<osg::Texture2D*>(shape->getStateSet()->getTextureAttribute(1, StateAttribute::TEXTURE));
  ASSERT_NE(texture, nullptr);
  const osg::ref_ptr<osg::Image> old = texture->getImage();
  const std::string before = savedText();
  SceneEdits(*document).replaceImage(shape.get(), texture, 0, old.get(), "Replace Image");
  EXPECT_FALSE(document->getHistory().canUndo());

  SceneEdits(*document).replaceImage(shape.get(), texture, 0, namedImage("../maps/detail2.png").get(),
                                     "Replace Image");
  ASSERT_EQ(document->getHistory().undoCount(), 1);
  EXPECT_EQ(document->getHistory().undoName(), "Undo Replace Image");
  const std::string after = savedText();
  EXPECT_NE(after.find("\"../maps/detail2.png\""), std::string::npos);
  EXPECT_EQ(after.find("detail.png"), std::string::npos);
  ASSERT_EQ(spy.changes.size(), 1u);
  EXPECT_EQ(spy.changes[0].kind, SceneChange::STATE);
  EXPECT_EQ(spy.changes[0].object.get(), shape.get());

  document->getHistory().undo();
  EXPECT_EQ(texture->getImage(), old.get());
  EXPECT_EQ(savedText(), before);
  document->getHistory().redo();
  EXPECT_EQ(savedText(), after);
}
