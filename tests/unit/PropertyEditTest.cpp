/*
 * Edits properties of live OSG objects through SceneEdits::changeProperty and judges the outcome
 * by three means: the property read back, the changes told to a spy, and the text of a saved .osgt
 * file. The fixture builds one scene with an object for each kind of case, and the table tests
 * rebuild it before each edit, since a case leaves its objects changed. An accepted edit must
 * survive undo and redo and match the same change made by hand. A refused edit must leave the
 * file, the history and the user data as they were. The last tests check how properties are
 * listed, grouped and shown when they are read-only.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <osg/Billboard>
#include <osg/Camera>
#include <osg/Geode>
#include <osg/LOD>
#include <osg/LightSource>
#include <osg/PagedLOD>
#include <osg/ProxyNode>
#include <osg/Sequence>
#include <osg/Texture2D>
#include <osgDB/ClassInterface>
#include <osgText/Text>
#include <stdlib.h>

#include "FileContents.h"
#include "SampleScenes.h"
#include "document/SceneDocument.h"
#include "document/ObjectProperty.h"
#include "editing/SceneEdits.h"
#include "document/UserValues.h"

using namespace FX;

namespace {

// Stands for the window: keeps every property change the document tells of.
class PropertySpy : public FXObject {
  FXDECLARE(PropertySpy)
public:
  // In the order they were told. makeDocument empties the list, so a test finds only what its own
  // edit caused.
  std::vector<SceneChange> changes;
  // FOX passes message data as an untyped pointer, which is read here as a SceneChange. The change
  // is copied so that a test can look at it after the call has returned. Returning 1 tells FOX
  // that the message was handled.
  long onChanged(FXObject*, FXSelector, void* ptr) {
    const SceneChange& change = *static_cast<const SceneChange*>(ptr);
    if (change.kind == SceneChange::PROPERTY) changes.push_back(change);
    return 1;
  }
};

// The id 1 here must match the one makeDocument gives to the SceneDocument together with the spy's
// address; under another id onChanged would not be called.
FXDEFMAP(PropertySpy) PropertySpyMap[] = {FXMAPFUNC(SEL_CHANGED, 1, PropertySpy::onChanged)};
FXIMPLEMENT(PropertySpy, FXObject, PropertySpyMap, ARRAYNUMBER(PropertySpyMap))

}

// Failures show the value's numbers and texts.
void PrintTo(const PropertyValue& value, std::ostream* out) {
  // GoogleTest finds PrintTo through the namespace of the argument's type, which is why the
  // function stands between the two unnamed namespaces and not inside one of them.
  for (double number : value.numbers) *out << number << " ";
  for (const std::string& text : value.texts) *out << "\"" << text << "\" ";
}

namespace {

// A class of the program's own, which the library cannot save.
class UnwrappedNode : public osg::Node {
public:
  UnwrappedNode() {}
  // The clone method that META_Node defines copies through this constructor, so the class does not
  // compile without it.
  UnwrappedNode(const UnwrappedNode& other, const osg::CopyOp& op) : osg::Node(other, op) {}
  META_Node(test, UnwrappedNode)
};

// The first line where two saved texts differ, for a failure to show.
std::string firstDifference(const std::string& expected, const std::string& actual) {
  // Stops at the first differing character, or at the end of the shorter text when one is the
  // beginning of the other.
  size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  // For expected "a\nbc" and saved "a\nbd" the texts differ at 3, the newline before that is at 1
  // and start becomes 2, so "bc" and "bd" are shown. One start serves both texts because they are
  // equal up to the difference.
  const size_t start = expected.rfind('\n', at) == std::string::npos ? 0 : expected.rfind('\n', at) + 1;
  return "expected \"" + expected.substr(start, expected.find('\n', at) - start) + "\", saved \"" +
         actual.substr(start, actual.find('\n', at) - start) + "\"";
}

// The comparison goes through EXPECT_TRUE so that a failure prints the two differing lines and not
// two whole files. The actual text is evaluated once, which matters because the tests pass
// savedText(), and that writes a file. The expected text is evaluated again for the failure
// message, so pass a plain variable there. The do-while makes the macro a single statement that
// can stand under an if.
#define EXPECT_SAVED(expected, actual)                                      \
  do {                                                                      \
    const std::string actualText = (actual);                                \
    EXPECT_TRUE(actualText == (expected)) << firstDifference(expected, actualText); \
  } while (false)

// An object has no user data container until something is put in one, so a missing container
// counts as zero user objects.
unsigned int userObjects(const osg::Object& object) {
  return object.getUserDataContainer() ? object.getUserDataContainer()->getNumUserObjects() : 0;
}

// Fills the numbers and leaves the texts empty; texts() below does the reverse. The refusal cases
// rely on this to hand a property a value of the wrong kind, such as the text "5" for a node mask.
PropertyValue numbers(std::initializer_list<double> values) {
  PropertyValue value;
  value.numbers.assign(values);
  return value;
}

PropertyValue texts(std::initializer_list<std::string> values) {
  PropertyValue value;
  value.texts.assign(values);
  return value;
}

// One node or drawable of each class the inspector must edit, under one
// group: a LOD, a paged LOD, a light source, a billboard, a sequence, a
// camera, a proxy, a geode with a text, and a geometry with a texture.
class PropertyEdits : public ::testing::Test {
protected:
  // One test's temporary folder. It serves as the data home and holds the saved file, and TearDown
  // deletes it.
  std::string folder;
  // The document is given this object's address, so the spy must outlive it; TearDown resets the
  // document first.
  PropertySpy spy;
  std::unique_ptr<SceneDocument> document;
  // This pointer and those below share ownership with the scene graph and let a test reach each
  // object directly. makeDocument replaces all of them, so a raw pointer taken earlier must not be
  // used after it.
  osg::ref_ptr<osg::Group> scene;
  osg::ref_ptr<osg::LOD> lod;
  osg::ref_ptr<osg::PagedLOD> pagedLOD;
  osg::ref_ptr<osg::LightSource> lightSource;
  osg::ref_ptr<osg::Billboard> billboard;
  osg::ref_ptr<osg::Sequence> sequence;
  osg::ref_ptr<osg::Camera> camera;
  osg::ref_ptr<osg::ProxyNode> proxy;
  osg::ref_ptr<osgText::Text> text;
  osg::ref_ptr<osg::Geometry> geometry;
  osg::ref_ptr<osg::Texture2D> texture;

  void SetUp() override {
    // mkdtemp writes the chosen name over the XXXXXX, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/property-edits-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    // Comes before makeDocument, which constructs the document, so that a path built from the data
    // home leads into the temporary folder and not to the files of whoever runs the tests.
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    makeDocument();
  }

  void TearDown() override {
    document.reset();
    ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
  }

  // Puts exactly one drawable in the geode; the case that expects "1 drawable" for the LOD's first
  // child counts on it.
  osg::ref_ptr<osg::Geode> leaf(const std::string& name) {
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->setName(name);
    geode->addDrawable(makeGeometry(name + " shape", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}).get());
    return geode;
  }

  // Builds a new scene and a new document around it. The starting values are part of the tests:
  // the cases are written against the ranges 0 to 100 and 100 to 1000, the text "Hello", the user
  // value 3 and the two descriptions, so a change here can turn a case into one that changes
  // nothing.
  void makeDocument() {
    scene = new osg::Group;
    lod = new osg::LOD;
    // setCenter, which the LOD centre case calls by hand, can switch the mode itself. With the
    // mode set beforehand, only the centre and the radius differ between the files.
    lod->setCenterMode(osg::LOD::USER_DEFINED_CENTER);
    lod->addChild(leaf("near").get(), 0, 100);
    lod->addChild(leaf("far").get(), 100, 1000);
    pagedLOD = new osg::PagedLOD;
    pagedLOD->addChild(leaf("tile").get(), 0, 500, "tile.osgt");
    lightSource = new osg::LightSource;
    billboard = new osg::Billboard;
    billboard->addDrawable(makeGeometry("card", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}).get());
    sequence = new osg::Sequence;
    sequence->addChild(leaf("frame").get(), 0.5);
    camera = new osg::Camera;
    // The camera gets both a user value and a description in one container, so that a change to
    // one can be seen to leave the other. The billboard gets only a description, so that removing
    // it leaves the container with nothing to hold.
    camera->setUserValue("tag", 3);
    camera->addDescription("main");
    billboard->addDescription("card");
    proxy = new osg::ProxyNode;
    proxy->setFileName(0, "part.osgt");
    text = new osgText::Text;
    text->setText("Hello");
    osg::ref_ptr<osg::Geode> label = new osg::Geode;
    label->addDrawable(text.get());
    geometry = makeGeometry("textured", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    texture = new osg::Texture2D;
    geometry->getOrCreateStateSet()->setTextureAttributeAndModes(0, texture.get());
    osg::ref_ptr<osg::Geode> textured = new osg::Geode;
    textured->addDrawable(geometry.get());
    // Nine children; the case that expects "9 children" for the scene counts them.
    for (osg::Node* node : std::initializer_list<osg::Node*>{lod.get(), pagedLOD.get(), lightSource.get(),
                                                             billboard.get(), sequence.get(), camera.get(), proxy.get(),
                                                             label.get(), textured.get()})
      scene->addChild(node);
    // The argument is evaluated first, so the new document is constructed before the old one is
    // destroyed, and for a moment both have the spy's address.
    document.reset(new SceneDocument(NULL, &spy, 1));
    document->newScene(scene.get());
    // Cleared last, so that nothing told while the documents were exchanged counts as part of a
    // case.
    spy.changes.clear();
  }

  // The scene as a save writes it, without the identities that the writer
  // gives to shared objects.
  std::string savedText() {
    // The same name each time, so a save replaces the one before. Tests keep the returned text,
    // not the file, when they compare two states. The .osgt format is text, which lets
    // firstDifference point to a line.
    const std::string file = folder + "/saved.osgt";
    std::string completeCopy;
    EXPECT_TRUE(document->save(file.c_str(), completeCopy));
    return withoutIdentities(file);
  }

  // The property's value now, through the inspector's own reading.
  PropertyValue valueOf(osg::Object* object, const std::string& name) {
    // The check is an EXPECT because GoogleTest's ASSERT macros return without a value and so
    // cannot be used in a function that returns one.
    ObjectProperty property;
    EXPECT_TRUE(findProperty(*object, name, property)) << name;
    return readProperty(*object, property);
  }
};

}

// For each class, one property: the edit is one step that reads back as
// written; the saved file is the one that the same change made through
// the class's own interface saves; undo gives back the file of before to
// the byte, and redo that of after. A property that the typed calls of the
// library's reflection cannot set (a LOD's ranges, a texture's wrap mode,
// a text's string) is among them.
TEST_F(PropertyEdits, EachClassPropertyIsWrittenUndoneRedoneAndSavedAsByHand) {
  // One edit together with its equivalent by hand. The object is given as a function and not as a
  // pointer, because the table is filled once while makeDocument replaces the objects before each
  // case; a stored pointer would name an object of an earlier scene.
  struct Case {
    const char* what;
    std::function<osg::Object*()> object;
    const char* property;
    // For UserValues and Descriptions this is the complete list and not one entry to add, so an
    // empty value removes what is left.
    PropertyValue value;
    // Makes the same change through the class's interface, past the document and its history.
    std::function<void()> byHand;
  };
  // A value's numbers follow the property's layout. Ranges are a minimum and a maximum for each
  // child in turn, so 0, 50, 50, 2000 shows child 0 from 0 to 50 and child 1 from 50 to 2000.
  // UserCenter is x, y, z and the radius; CharacterSize is the height and the aspect ratio.
  // Fractions such as 0.125 and 0.25 are exact in single precision; 0.1 would come back slightly
  // different and fail the comparison.
  const std::vector<Case> cases = {
      {"LOD ranges", [this] { return lod.get(); }, "RangeList", numbers({0, 50, 50, 2000}),
       [this] {
         lod->setRange(0, 0, 50);
         lod->setRange(1, 50, 2000);
       }},
      {"LOD centre", [this] { return lod.get(); }, "UserCenter", numbers({1, 2, 3, 4}),
       [this] {
         lod->setCenter(osg::Vec3(1, 2, 3));
         lod->setRadius(4);
       }},
      {"paged LOD file name", [this] { return pagedLOD.get(); }, "RangeDataList", texts({"other.osgt"}),
       [this] { pagedLOD->setFileName(0, "other.osgt"); }},
      {"paged LOD range", [this] { return pagedLOD.get(); }, "RangeList", numbers({10, 400}),
       [this] { pagedLOD->setRange(0, 10, 400); }},
      {"light diffuse", [this] { return lightSource->getLight(); }, "Diffuse", numbers({0.5, 0.25, 1, 1}),
       [this] { lightSource->getLight()->setDiffuse(osg::Vec4(0.5f, 0.25f, 1, 1)); }},
      {"light position", [this] { return lightSource->getLight(); }, "Position", numbers({1, 2, 3, 0}),
       [this] { lightSource->getLight()->setPosition(osg::Vec4(1, 2, 3, 0)); }},
      {"light attenuation", [this] { return lightSource->getLight(); }, "LinearAttenuation", numbers({0.125}),
       [this] { lightSource->getLight()->setLinearAttenuation(0.125f); }},
      {"light spot", [this] { return lightSource->getLight(); }, "SpotCutoff", numbers({30}),
       [this] { lightSource->getLight()->setSpotCutoff(30); }},
      {"light source reference frame", [this] { return lightSource.get(); }, "ReferenceFrame",
       numbers({osg::LightSource::ABSOLUTE_RF}),
       [this] { lightSource->setReferenceFrame(osg::LightSource::ABSOLUTE_RF); }},
      {"billboard mode", [this] { return billboard.get(); }, "Mode", numbers({osg::Billboard::POINT_ROT_EYE}),
       [this] { billboard->setMode(osg::Billboard::POINT_ROT_EYE); }},
      {"billboard axis", [this] { return billboard.get(); }, "Axis", numbers({1, 0, 0}),
       [this] { billboard->setAxis(osg::Vec3(1, 0, 0)); }},
      {"sequence loop mode", [this] { return sequence.get(); }, "LoopMode", numbers({osg::Sequence::SWING}),
       [this] { sequence->setInterval(osg::Sequence::SWING, sequence->getBegin(), sequence->getEnd()); }},
      {"sequence mode", [this] { return sequence.get(); }, "Mode", numbers({osg::Sequence::START}),
       [this] { sequence->setMode(osg::Sequence::START); }},
      {"text string", [this] { return text.get(); }, "Text", texts({"Hi there"}),
       [this] { text->setText("Hi there"); }},
      {"text character size", [this] { return text.get(); }, "CharacterSize", numbers({2, 0.5}),
       [this] { text->setCharacterSize(2, 0.5f); }},
      {"text colour", [this] { return text.get(); }, "Color", numbers({1, 0, 0, 1}),
       [this] { text->setColor(osg::Vec4(1, 0, 0, 1)); }},
      {"text alignment", [this] { return text.get(); }, "Alignment", numbers({osgText::Text::CENTER_CENTER}),
       [this] { text->setAlignment(osgText::Text::CENTER_CENTER); }},
      {"camera clear colour", [this] { return camera.get(); }, "ClearColor", numbers({0.25, 0.5, 0.75, 1}),
       [this] { camera->setClearColor(osg::Vec4(0.25f, 0.5f, 0.75f, 1)); }},
      {"camera render order", [this] { return camera.get(); }, "RenderOrder", numbers({osg::Camera::PRE_RENDER}),
       [this] { camera->setRenderOrder(osg::Camera::PRE_RENDER); }},
      {"proxy file name", [this] { return proxy.get(); }, "FileNames", texts({"elsewhere.osgt"}),
       [this] { proxy->setFileName(0, "elsewhere.osgt"); }},
      {"texture wrap", [this] { return texture.get(); }, "WRAP_S", numbers({osg::Texture::REPEAT}),
       [this] { texture->setWrap(osg::Texture::WRAP_S, osg::Texture::REPEAT); }},
      {"texture filter", [this] { return texture.get(); }, "MIN_FILTER", numbers({osg::Texture::NEAREST}),
       [this] { texture->setFilter(osg::Texture::MIN_FILTER, osg::Texture::NEAREST); }},
      {"geometry display list", [this] { return geometry.get(); }, "UseDisplayList", numbers({0}),
       [this] { geometry->setUseDisplayList(false); }},
      {"geometry display list support", [this] { return geometry.get(); }, "SupportsDisplayList", numbers({0}),
       [this] { geometry->setSupportsDisplayList(false); }},
      {"geometry buffer objects", [this] { return geometry.get(); }, "UseVertexBufferObjects", numbers({1}),
       [this] { geometry->setUseVertexBufferObjects(true); }},
      {"node mask", [this] { return lod.get(); }, "NodeMask", numbers({5}), [this] { lod->setNodeMask(5); }},
      {"culling flag", [this] { return camera.get(); }, "CullingActive", numbers({0}),
       [this] { camera->setCullingActive(false); }},
      {"data variance", [this] { return sequence.get(); }, "DataVariance", numbers({osg::Object::DYNAMIC}),
       [this] { sequence->setDataVariance(osg::Object::DYNAMIC); }},
      {"a user string added", [this] { return lod.get(); }, "UserValues",
       encodeUserValues({UserValue{"note", UserValueType::String, "hi", 0}}),
       [this] { lod->setUserValue("note", std::string("hi")); }},
      {"a user number added", [this] { return text.get(); }, "UserValues",
       encodeUserValues({UserValue{"weight", UserValueType::Double, "", 2.5}}),
       [this] { text->setUserValue("weight", 2.5); }},
      {"a user number changed", [this] { return camera.get(); }, "UserValues",
       encodeUserValues({UserValue{"tag", UserValueType::Int, "", 7}}), [this] { camera->setUserValue("tag", 7); }},
      {"the last user value removed", [this] { return camera.get(); }, "UserValues", PropertyValue(),
       [this] { camera->getUserDataContainer()->removeUserObject(0); }},
      {"a description added", [this] { return lod.get(); }, "Descriptions", texts({"near and far"}),
       [this] { lod->addDescription("near and far"); }},
      {"a description added to a state attribute", [this] { return texture.get(); }, "Descriptions",
       texts({"wood"}), [this] { texture->getOrCreateUserDataContainer()->addDescription("wood"); }},
      {"a description changed beside a user value", [this] { return camera.get(); }, "Descriptions",
       texts({"side"}), [this] { camera->setDescriptions({"side"}); }},
      {"the last description removed", [this] { return billboard.get(); }, "Descriptions", PropertyValue(),
       [this] { billboard->setUserDataContainer(NULL); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeDocument();
    osg::Object* object = c.object();
    const PropertyValue before = valueOf(object, c.property);
    // Guards the table itself: a value that the fresh scene already has would be turned down as no
    // step, and the case would fail further on for a misleading reason.
    ASSERT_NE(before, c.value) << "the case changes nothing";
    const unsigned int userObjectsBefore = userObjects(*object);
    // Taken before the edit as the reference for the undo. It is also a save, so the document
    // starts the edit unmodified.
    const std::string textBefore = savedText();

    // The scene is passed as the owner for every object, even for a light that hangs below its
    // light source; the check on the change told expects that same owner back.
    ASSERT_TRUE(SceneEdits(*document).changeProperty(object, scene.get(), c.property, c.value));
    EXPECT_EQ(valueOf(object, c.property), c.value);
    // An ASSERT, because the next lines read element 0. Exactly one change also shows that the
    // edit was not told twice.
    ASSERT_EQ(spy.changes.size(), 1u);
    EXPECT_EQ(spy.changes[0].object.get(), object);
    EXPECT_EQ(spy.changes[0].owner.get(), scene.get());
    const std::string textAfter = savedText();
    EXPECT_NE(textAfter, textBefore);

    document->getHistory().undo();
    EXPECT_EQ(valueOf(object, c.property), before);
    // The last save was made from the edited state, for textAfter, so undoing moves away from what
    // is on disk and the document must count as modified.
    EXPECT_TRUE(document->isModified());
    EXPECT_SAVED(textBefore, savedText());
    document->getHistory().redo();
    EXPECT_EQ(valueOf(object, c.property), c.value);
    // Redo must give the bytes of the first edit, not just an equal value on reading back.
    EXPECT_SAVED(textAfter, savedText());

    // Returns to the state before the edit, so that the change by hand starts from the same scene
    // as the edit did. That change bypasses the history, so nothing in this case may be undone or
    // redone after it.
    document->getHistory().undo();
    c.byHand();
    EXPECT_SAVED(textAfter, savedText());
    // The UserValues cases may change the number of user objects on purpose, so the count is
    // compared only for the others.
    if (std::string(c.property) != "UserValues") {
      EXPECT_EQ(userObjects(*object), userObjectsBefore) << "the edit added a user value";
    }
  }
}

// The library's own setter, given a name the class does not have, adds a
// user value that every save then writes. The editor refuses such a name,
// and a type or value the property cannot take, and writes nothing: no
// step, no change told, no user value.
TEST_F(PropertyEdits, AGuessedNameOrAValueThePropertyCannotTakeIsRefusedAndAddsNoUserValue) {
  osgDB::ClassInterface library;
  osg::ref_ptr<osg::Node> probe = new osg::Group;
  // A group has no property called Ranges, so the library stores the 5 as a user value and creates
  // the container checked next. If that ever stops, the assertion says that the reason for this
  // test has gone.
  library.setProperty(probe.get(), "Ranges", 5);
  ASSERT_NE(probe->getUserDataContainer(), nullptr) << "the library's setter no longer adds a user value";

  struct Case {
    const char* what;
    std::function<osg::Object*()> object;
    const char* property;
    PropertyValue value;
  };
  // The cases differ in the rule they break: the name, the kind, the count or the range of the
  // value. NodeMask is unsigned, so -1 is outside it; 1e39 fits a double but not a float, whose
  // largest value is about 3.4e38. The texts with a NUL are built with an explicit length of 3,
  // since the constructor without one would stop at the NUL and leave a plain "a".
  const std::vector<Case> cases = {
      {"a name the class does not have", [this] { return lod.get(); }, "Ranges", numbers({5})},
      {"a name of another class", [this] { return lod.get(); }, "ClearColor", numbers({1, 0, 0, 1})},
      {"a text for a number", [this] { return lod.get(); }, "NodeMask", texts({"5"})},
      {"too many numbers", [this] { return billboard.get(); }, "Axis", numbers({1, 0, 0, 0})},
      {"a fraction for a whole number", [this] { return lod.get(); }, "NodeMask", numbers({2.5})},
      {"a number outside the type", [this] { return lod.get(); }, "NodeMask", numbers({-1})},
      {"a value outside the enumeration", [this] { return billboard.get(); }, "Mode", numbers({99})},
      {"a wrap mode that is no wrap mode", [this] { return texture.get(); }, "WRAP_S", numbers({7})},
      {"a range below zero", [this] { return lod.get(); }, "RangeList", numbers({-1, 100, 100, 1000})},
      {"a range that ends before it starts", [this] { return lod.get(); }, "RangeList", numbers({0, 100, 1000, 100})},
      {"a range list of another length", [this] { return lod.get(); }, "RangeList", numbers({0, 100})},
      {"a number too large for single precision", [this] { return lightSource->getLight(); }, "SpotCutoff",
       numbers({1e39})},
      {"a string with a NUL", [this] { return text.get(); }, "Text", texts({std::string("a\0b", 3)})},
      {"a matrix, read-only here", [this] { return camera.get(); }, "ViewMatrix", numbers({1})},
      {"a list, read-only here", [this] { return geometry.get(); }, "PrimitiveSetList", numbers({0})},
      {"a user value without a name", [this] { return lod.get(); }, "UserValues",
       encodeUserValues({UserValue{"", UserValueType::String, "x", 0}})},
      {"two user values of one name", [this] { return lod.get(); }, "UserValues",
       encodeUserValues({UserValue{"a", UserValueType::String, "x", 0}, UserValue{"a", UserValueType::Double, "", 1}})},
      {"a fraction for a whole user number", [this] { return lod.get(); }, "UserValues",
       encodeUserValues({UserValue{"count", UserValueType::Int, "", 1.5}})},
      {"a description with a NUL", [this] { return lod.get(); }, "Descriptions", texts({std::string("a\0b", 3)})},
      {"a number for a description", [this] { return lod.get(); }, "Descriptions", numbers({1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeDocument();
    osg::Object* object = c.object();
    const std::string textBefore = savedText();
    const unsigned int userObjectsBefore = userObjects(*object);
    EXPECT_FALSE(SceneEdits(*document).changeProperty(object, scene.get(), c.property, c.value));
    ObjectProperty property;
    // For names the class has, the lower layer is checked by itself too: refusalOf must give a
    // reason and writeProperty must write nothing, without relying on changeProperty to have
    // stopped the value first. Names that are not found have no property to pass on.
    if (findProperty(*object, c.property, property)) {
      EXPECT_FALSE(refusalOf(property, c.value).empty());
      EXPECT_FALSE(writeProperty(*object, property, c.value));
    }
    EXPECT_EQ(userObjects(*object), userObjectsBefore) << "a user value was added";
    EXPECT_TRUE(spy.changes.empty());
    EXPECT_FALSE(document->getHistory().canUndo());
    // Compared after the direct call to writeProperty as well, so a value written in part by
    // either route would show here.
    EXPECT_SAVED(textBefore, savedText());
  }
}

// A value the property has already is no step.
TEST_F(PropertyEdits, TheValueThePropertyHasIsNoStep) {
  // The ranges are those that makeDocument gives the LOD through its two addChild calls.
  EXPECT_FALSE(SceneEdits(*document).changeProperty(lod.get(), scene.get(), "RangeList", numbers({0, 100, 100, 1000})));
  EXPECT_FALSE(SceneEdits(*document).changeProperty(text.get(), text.get(), "Text", texts({"Hello"})));
  EXPECT_FALSE(document->getHistory().canUndo());
}

// Each property is listed once, under the most derived class that declares
// it, the classes from the object's own up to osg::Object; a matrix and a property without a
// typed setter are shown read-only, with what they hold; a class the
// library has no wrapper for lists nothing.
TEST_F(PropertyEdits, PropertiesAreGroupedByTheirClassAndReadOnlyWhereTheyCannotBeSet) {
  const std::vector<ObjectProperty> properties = listProperties(*geometry);
  std::vector<std::string> owners, names;
  for (const ObjectProperty& property : properties) {
    // A class is added only when the owner differs from the one before, so a class whose
    // properties were not kept together would appear twice. The one comparison below thus checks
    // both grouping and order.
    if (owners.empty() || owners.back() != property.owner) owners.push_back(property.owner);
    EXPECT_EQ(std::count(names.begin(), names.end(), property.name), 0) << property.name << " listed twice";
    names.push_back(property.name);
  }
  // osg::Drawable derives from osg::Node, so a geometry lists the node's properties as well,
  // between those of the drawable and those of the object.
  EXPECT_EQ(owners, (std::vector<std::string>{"osg::Geometry", "osg::Drawable", "osg::Node", "osg::Object"}));

  ObjectProperty property;
  ASSERT_TRUE(findProperty(*camera, "ViewMatrix", property));
  EXPECT_EQ(property.kind, PropertyKind::ReadOnly);
  EXPECT_EQ(readProperty(*camera, property).texts, (std::vector<std::string>{"4 x 4 matrix"}));
  // The light is an object of its own and shows here only as its class name; its properties are
  // reached by passing getLight() as the object, as the edit cases do.
  ASSERT_TRUE(findProperty(*lightSource, "Light", property));
  EXPECT_EQ(readProperty(*lightSource, property).texts, (std::vector<std::string>{"osg::Light"}));
  ASSERT_TRUE(findProperty(*billboard, "Mode", property));
  EXPECT_EQ(property.kind, PropertyKind::Choice);
  // Each choice pairs the enumeration's name with its number, and the number is what an edit
  // passes as the value.
  EXPECT_NE(std::find(property.choices.begin(), property.choices.end(),
                      std::make_pair(std::string("AXIAL_ROT"), static_cast<int>(osg::Billboard::AXIAL_ROT))),
            property.choices.end());

  osg::ref_ptr<UnwrappedNode> unwrapped = new UnwrappedNode;
  EXPECT_TRUE(listProperties(*unwrapped).empty());
  // Name belongs to osg::Object, yet it is not found either: when the object's own class has no
  // wrapper, the wrappers of its base classes are not used in its place.
  EXPECT_FALSE(findProperty(*unwrapped, "Name", property));
}

// A list that the typed calls cannot read is shown by its size, through the
// class's own interface, and an array by its class and its size; what only
// the library's older versions wrote (a geometry's VertexData, a node's
// Descriptions of before the user data container) is no property at all.
TEST_F(PropertyEdits, ListsAreShownByTheirSizeAndOlderVersionsPropertiesNotAtAll) {
  struct Case {
    const char* what;
    std::function<osg::Object*()> object;
    const char* property;
    const char* shown;
  };
  // The counts come from makeDocument, and the cases cover the wording for none, one and several:
  // "no children", "1 drawable", "2 children". The arrays of a geometry are shown by type and
  // length, so its three vertices read "osg::Vec3Array: 3 elements".
  const std::vector<Case> cases = {
      {"a group's children", [this] { return scene.get(); }, "Children", "9 children"},
      {"a LOD's children", [this] { return lod.get(); }, "Children", "2 children"},
      {"a light source's children", [this] { return lightSource.get(); }, "Children", "no children"},
      {"a geode's drawables", [this] { return lod->getChild(0); }, "Drawables", "1 drawable"},
      {"a geometry's primitive sets", [this] { return geometry.get(); }, "PrimitiveSetList", "1 primitive set"},
      {"a geometry's vertices", [this] { return geometry.get(); }, "VertexArray", "osg::Vec3Array: 3 elements"},
      {"a geometry's texture coordinates", [this] { return geometry.get(); }, "TexCoordArrayList",
       "no texture coordinate arrays"},
      {"a sequence's times", [this] { return sequence.get(); }, "TimeList", "1 time"},
      {"a billboard's positions", [this] { return billboard.get(); }, "PositionList", "1 position"},
      {"a node's bound, not set", [this] { return lod.get(); }, "InitialBound", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectProperty property;
    ASSERT_TRUE(findProperty(*c.object(), c.property, property));
    EXPECT_EQ(property.kind, PropertyKind::ReadOnly);
    // The comparison is with a list of one element, so a second text beside the expected one fails
    // too.
    EXPECT_EQ(readProperty(*c.object(), property).texts, (std::vector<std::string>{c.shown}));
  }

  ObjectProperty property;
  for (const char* older : {"VertexData", "FastPathHint", "UserData"})
    EXPECT_FALSE(findProperty(*geometry, older, property)) << older;
  // The name Descriptions exists both as the node's older property and as the one kept in the user
  // data container. Finding it under osg::Object with its own kind shows that the newer one was
  // chosen.
  ASSERT_TRUE(findProperty(*lod, "Descriptions", property));
  EXPECT_EQ(property.owner, "osg::Object");
  EXPECT_EQ(property.kind, PropertyKind::Descriptions);
}
