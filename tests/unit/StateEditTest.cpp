/*
 * Checks the state edits of SceneEdits on a small scene held by a SceneDocument. The fixture
 * builds the scene anew on request, StateSpy collects the changes the document sends out, and
 * savedText turns the scene into text, so that an edit, its undo and its redo can be compared as
 * whole files. Edits that change nothing must leave no trace in the history, the modified flag or
 * the spy. The last test needs no document: it checks how the name of a material detail is read
 * back into a part and a face.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <osg/Geode>
#include <osg/Material>
#include <osg/Texture2D>
#include <sstream>
#include <stdlib.h>

#include "FileContents.h"
#include "SampleScenes.h"
#include "document/SceneDocument.h"
#include "editing/SceneEdits.h"

using namespace FX;

namespace {

// Stands for the window: keeps every change the document tells of.
class StateSpy : public FXObject {
  FXDECLARE(StateSpy)
public:
  std::vector<SceneChange> changes;
  // Copies the change out of the message data. HISTORY changes are left out so that the tests can
  // count changes to the scene alone; the 1 tells FOX that the message was handled.
  long onChanged(FXObject*, FXSelector, void* ptr) {
    const SceneChange& change = *static_cast<const SceneChange*>(ptr);
    if (change.kind != SceneChange::HISTORY) changes.push_back(change);
    return 1;
  }
};

// The id 1 must match the one given to the SceneDocument in makeDocument, or the messages would
// not reach onChanged.
FXDEFMAP(StateSpy) StateSpyMap[] = {FXMAPFUNC(SEL_CHANGED, 1, StateSpy::onChanged)};
FXIMPLEMENT(StateSpy, FXObject, StateSpyMap, ARRAYNUMBER(StateSpyMap))

osg::ref_ptr<osg::Texture2D> texture(const char* file) {
  // The image has a name and no pixels, so no picture file is needed to tell the textures apart in
  // the saved text.
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->setFileName(file);
  osg::ref_ptr<osg::Texture2D> made = new osg::Texture2D(image.get());
  return made;
}

// scene (lighting off, override) / plain (no state) / geode / geom (cull
// face on, a material, textures on units 0 and 1)
class StateEdits : public ::testing::Test {
protected:
  std::string folder;
  // Declared ahead of the document, and so destroyed after it, because the document is given its
  // address.
  StateSpy spy;
  std::unique_ptr<SceneDocument> document;
  // These point into the current scene. makeDocument replaces them all, so the cases below reach
  // them through this when they run and do not keep the pointers.
  osg::ref_ptr<osg::Group> scene, plain;
  osg::ref_ptr<osg::Geode> geode;
  osg::ref_ptr<osg::Geometry> geometry;
  osg::ref_ptr<osg::Material> material;

  void SetUp() override {
    // An array and not a string literal, since mkdtemp writes the name it has chosen over the X's.
    char pattern[] = "/tmp/state-edits-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    // Set before the first document is made, so that data kept under XDG_DATA_HOME lands in the
    // test's own folder; the 1 replaces a value already set.
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    makeDocument();
  }

  void TearDown() override {
    // The document goes first, while its folder still exists.
    document.reset();
    ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
  }

  // Gives a scene no edit has touched, with a new document and so a new history. The values matter
  // to the cases: lighting is off with override, plain has no state set, and the material has a
  // grey diffuse and shininess 10 on both faces.
  void makeDocument() {
    scene = new osg::Group;
    scene->setName("scene");
    scene->getOrCreateStateSet()->setMode(GL_LIGHTING, osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE);
    plain = new osg::Group;
    plain->setName("plain");
    geode = new osg::Geode;
    geometry = makeGeometry("geom", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    osg::StateSet* state = geometry->getOrCreateStateSet();
    state->setMode(GL_CULL_FACE, osg::StateAttribute::ON);
    material = new osg::Material;
    material->setDiffuse(osg::Material::FRONT_AND_BACK, osg::Vec4(0.5f, 0.5f, 0.5f, 1));
    material->setShininess(osg::Material::FRONT_AND_BACK, 10);
    state->setAttribute(material.get());
    state->setTextureAttributeAndModes(0, texture("bricks.png").get());
    state->setTextureAttributeAndModes(1, texture("gone.png").get());
    geode->addDrawable(geometry.get());
    plain->addChild(geode.get());
    scene->addChild(plain.get());
    document.reset(new SceneDocument(NULL, &spy, 1));
    document->newScene(scene.get());
    // Drops what was told while the scene was being opened, so that the first change counted is
    // the edit's.
    spy.changes.clear();
  }

  // The scene as a save writes it. The writer gives an identity to each
  // object that more than one holder keeps, and the history is one more:
  // those lines are left out.
  std::string savedText() {
    const std::string file = folder + "/saved.osg";
    std::string completeCopy;
    // EXPECT and not ASSERT, because an ASSERT can only stand in a function that returns void.
    EXPECT_TRUE(document->save(file.c_str(), completeCopy));
    return withoutIdentities(file);
  }
};

}

// Each state edit saves as the same change made by hand would; undo gives
// back the saved text of before, to the byte, and redo that of after. The
// document tells of the change as the edited object's.
TEST_F(StateEdits, EachEditSavesWhatItNamesAndIsUndoneAndRedoneExactly) {
  using osg::StateAttribute;
  // The owner is a function because the scene is rebuilt after the table is made: a pointer stored
  // here would be that of an earlier scene.
  struct Case {
    const char* name;
    std::function<void()> edit;
    std::function<void()> byHand;
    std::function<osg::Node*()> owner;
  };
  // Starts from the material's present value, so only the diffuse colour differs. A value built
  // from nothing would reset the shininess of 10 as well, and the saved text would no longer match
  // the change made by hand.
  const auto diffuseRed = [this] {
    MaterialValue value = MaterialValue::of(*material);
    value.setColor(MaterialColor::Diffuse, osg::Material::FRONT_AND_BACK, osg::Vec4(1, 0, 0, 1));
    SceneEdits(*document).changeMaterial(geometry.get(), material.get(), value);
  };
  // Changes the back to 90 while the front has to stay at 10, which shows that the faces are
  // edited apart.
  const auto backShininess = [this] {
    MaterialValue value = MaterialValue::of(*material);
    value.setShininess(osg::Material::BACK, 90);
    SceneEdits(*document).changeMaterial(geometry.get(), material.get(), value);
  };
  const std::vector<Case> cases = {
      {"a mode set on an object without state",
       [this] { SceneEdits(*document).changeMode(plain.get(), -1, GL_BLEND, ModeValue::set(StateAttribute::ON)); },
       [this] { plain->getOrCreateStateSet()->setMode(GL_BLEND, StateAttribute::ON); }, [this] { return plain.get(); }},
      {"a mode turned on keeps its override",
       [this] {
         // The current value is OFF with OVERRIDE; switching it on must change only the on/off
         // part and give ON with OVERRIDE, as the change by hand does.
         const ModeValue current = modeValueOf(*scene->getStateSet(), -1, GL_LIGHTING);
         SceneEdits(*document).changeMode(scene.get(), -1, GL_LIGHTING, switchedModeValue(current, true));
       },
       [this] { scene->getStateSet()->setMode(GL_LIGHTING, StateAttribute::ON | StateAttribute::OVERRIDE); },
       [this] { return scene.get(); }},
      {"a mode back to inherited",
       [this] { SceneEdits(*document).changeMode(geometry.get(), -1, GL_CULL_FACE, ModeValue::inherit()); },
       [this] { geometry->getStateSet()->removeMode(GL_CULL_FACE); }, [this] { return geometry.get(); }},
      {"a texture unit's mode off",
       [this] {
         // Unit 1 has its own GL_TEXTURE_2D mode, so the unit goes along with the mode. Passing -1
         // would name the mode outside the texture units.
         SceneEdits(*document).changeMode(geometry.get(), 1, GL_TEXTURE_2D, ModeValue::set(StateAttribute::OFF));
       },
       [this] { geometry->getStateSet()->setTextureMode(1, GL_TEXTURE_2D, StateAttribute::OFF); },
       [this] { return geometry.get(); }},
      {"a material's diffuse colour", diffuseRed,
       [this] { material->setDiffuse(osg::Material::FRONT_AND_BACK, osg::Vec4(1, 0, 0, 1)); },
       [this] { return geometry.get(); }},
      {"the shininess of the back faces", backShininess,
       [this] { material->setShininess(osg::Material::BACK, 90); }, [this] { return geometry.get(); }},
      {"texture unit 0 removed, unit 1 kept", [this] { SceneEdits(*document).removeTextureUnit(geometry.get(), 0); },
       [this] {
         // The fixture set both the texture and its mode on this unit, so both must go: a mode
         // left behind would show in the saved text.
         geometry->getStateSet()->removeTextureAttribute(0, StateAttribute::TEXTURE);
         geometry->getStateSet()->removeTextureMode(0, GL_TEXTURE_2D);
       },
       [this] { return geometry.get(); }},
      {"the whole state removed", [this] { SceneEdits(*document).removeState(geometry.get()); },
       [this] { geometry->setStateSet(NULL); }, [this] { return geometry.get(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeDocument();
    c.byHand();
    const std::string expected = savedText();
    // The change by hand altered the scene itself, outside the history, so the edit needs a scene
    // of its own to start from.
    makeDocument();
    const std::string before = savedText();
    c.edit();
    // Asked before savedText saves the document again, so that no save stands between the edit and
    // the answer.
    EXPECT_TRUE(document->isModified());
    const std::string after = savedText();
    EXPECT_EQ(after, expected);
    // Without this, a case in which neither the edit nor the change by hand did anything would
    // pass.
    EXPECT_NE(after, before);
    ASSERT_EQ(spy.changes.size(), 1u);
    EXPECT_EQ(spy.changes[0].kind, SceneChange::STATE);
    EXPECT_EQ(spy.changes[0].object.get(), c.owner());
    EXPECT_FALSE(spy.changes[0].replayed) << "the panel shows an edit made in it";

    document->getHistory().undo();
    EXPECT_EQ(savedText(), before);
    document->getHistory().redo();
    EXPECT_EQ(savedText(), after);
    // A second undo shows that the redo left a step which can be taken back again.
    document->getHistory().undo();
    EXPECT_EQ(savedText(), before);
    // One change from the edit and one each from undo, redo and undo make four; the last, number
    // 3, must be marked as replayed and still name the same object.
    ASSERT_EQ(spy.changes.size(), 4u);
    EXPECT_TRUE(spy.changes[3].replayed && spy.changes[3].object.get() == c.owner());
  }
}

// An undone mode on an object that had no state leaves it without one
// again, and the redo brings the same state set back.
TEST_F(StateEdits, AStateSetMadeForAModeGoesAndComesWithIt) {
  SceneEdits(*document).changeMode(plain.get(), -1, GL_BLEND, ModeValue::set(osg::StateAttribute::ON));
  // Holding the state set keeps it alive through the undo, so the equal pointer after the redo
  // means the same object and not a new one at a reused address.
  osg::ref_ptr<osg::StateSet> made = plain->getStateSet();
  ASSERT_TRUE(made.valid());
  document->getHistory().undo();
  EXPECT_EQ(plain->getStateSet(), nullptr);
  document->getHistory().redo();
  EXPECT_EQ(plain->getStateSet(), made.get());
  EXPECT_EQ(made->getMode(GL_BLEND), static_cast<unsigned int>(osg::StateAttribute::ON));
}

TEST_F(StateEdits, AnEditThatChangesNothingIsNoStep) {
  const struct Case {
    const char* name;
    std::function<void()> edit;
  } cases[] = {
      {"the value a mode has", [this] {
         SceneEdits(*document).changeMode(geometry.get(), -1, GL_CULL_FACE, ModeValue::set(osg::StateAttribute::ON));
       }},
      {"inherit where nothing is set", [this] {
         SceneEdits(*document).changeMode(plain.get(), -1, GL_BLEND, ModeValue::inherit());
       }},
      {"the colours a material has",
       [this] { SceneEdits(*document).changeMaterial(geometry.get(), material.get(), MaterialValue::of(*material)); }},
      {"a texture unit past the last", [this] { SceneEdits(*document).removeTextureUnit(geometry.get(), 5); }},
      {"the state of an object without one", [this] { SceneEdits(*document).removeState(plain.get()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one document, which works only because none may change it: a step left by
    // one would also fail those after it.
    c.edit();
    EXPECT_FALSE(document->getHistory().canUndo());
    EXPECT_FALSE(document->isModified());
    EXPECT_TRUE(spy.changes.empty());
    // Asking for inherit on an object without state must not create an empty state set on the way.
    EXPECT_EQ(plain->getStateSet(), nullptr);
  }
}

// The names have the form the state description gives its details. A name without a face means
// both faces; an unknown name or face makes the part invalid.
TEST(MaterialParts, DetailNamesNameAColourOrTheShininessOfAFace) {
  const struct Case {
    const char* name;
    bool valid, isShininess;
    MaterialColor color;
    osg::Material::Face face;
  } cases[] = {
      {"Diffuse", true, false, MaterialColor::Diffuse, osg::Material::FRONT_AND_BACK},
      {"Ambient (back)", true, false, MaterialColor::Ambient, osg::Material::BACK},
      {"Emission (front)", true, false, MaterialColor::Emission, osg::Material::FRONT},
      {"Specular", true, false, MaterialColor::Specular, osg::Material::FRONT_AND_BACK},
      {"Shininess (back)", true, true, MaterialColor::Ambient, osg::Material::BACK},
      {"Colour mode", false, false, MaterialColor::Ambient, osg::Material::FRONT_AND_BACK},
      {"Diffuse (side)", false, false, MaterialColor::Ambient, osg::Material::FRONT_AND_BACK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MaterialPart part = materialPartNamed(c.name);
    EXPECT_EQ(part.valid, c.valid);
    // The other fields are not compared for an invalid part, so their values in those rows of the
    // table are only fillers.
    if (!c.valid) continue;
    EXPECT_EQ(part.isShininess, c.isShininess);
    // Shininess has no colour to name, and the Ambient in its row is a filler too.
    if (!c.isShininess) {
      EXPECT_EQ(part.color, c.color);
    }
    EXPECT_EQ(part.face, c.face);
  }
}
