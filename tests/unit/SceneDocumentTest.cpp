#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <osg/AnimationPath>
#include <osg/Geode>
#include <osg/LOD>
#include <osg/MatrixTransform>
#include <osg/PagedLOD>
#include <osg/PositionAttitudeTransform>
#include <osg/ProxyNode>
#include <osg/Sequence>
#include <osg/Switch>
#include <fstream>
#include <osg/Texture2D>
#include <osgAnimation/MorphGeometry>
#include <osgAnimation/RigGeometry>
#include <osgDB/ReadFile>
#include <osgDB/WriteFile>
#include <osgUtil/UpdateVisitor>
#include <random>
#include <regex>
#include <sstream>
#include <stdlib.h>
#include <sys/stat.h>
#include <typeinfo>
#include <vector>

#include "FileContents.h"
#include "ReaderChecks.h"
#include "SampleScenes.h"
#include "document/SceneDocument.h"
#include "document/ObjectProperty.h"
#include "editing/SceneEdits.h"
#include "panels/VertexCells.h"

using namespace FX;

namespace {

// Stands for the window: keeps every change the document tells of.
class ChangeSpy : public FXObject {
  FXDECLARE(ChangeSpy)
public:
  std::vector<SceneChange> changes;
  long onChanged(FXObject*, FXSelector, void* ptr) {
    changes.push_back(*static_cast<const SceneChange*>(ptr));
    return 1;
  }
};

FXDEFMAP(ChangeSpy) ChangeSpyMap[] = {FXMAPFUNC(SEL_CHANGED, 1, ChangeSpy::onChanged)};
FXIMPLEMENT(ChangeSpy, FXObject, ChangeSpyMap, ARRAYNUMBER(ChangeSpyMap))

// A document without an application: no recovery copies are written, and
// no display is needed. Its recovery folder is a temporary one all the same.
class Document : public ::testing::Test {
protected:
  std::string folder;
  ChangeSpy spy;
  std::unique_ptr<SceneDocument> document;

  //   scene(geode(geom), switch(-off, on), shelf(shared(inner)), rack(shared(inner), mover),
  //         mover, turner)
  osg::ref_ptr<osg::Group> scene, shelf, rack, shared;
  osg::ref_ptr<osg::PositionAttitudeTransform> mover;
  osg::ref_ptr<osg::MatrixTransform> turner;
  osg::ref_ptr<osg::Switch> switchNode;
  osg::ref_ptr<osg::Geode> geode;
  osg::ref_ptr<osg::Geometry> geometry;

  void SetUp() override {
    char pattern[] = "/tmp/scene-document-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    makeDocument();
  }

  // A document of a fresh scene, unchanged, whose changes have not been told yet.
  void makeDocument() {
    scene = named(new osg::Group, "scene");
    geode = named(new osg::Geode, "geode");
    geometry = named(makeGeometry("geom", {{0.1234567f, 1, 2}, {3, 4.0000001f, 5}, {6, 7, 8}}).get(), "geom");
    geode->addDrawable(geometry.get());
    switchNode = named(new osg::Switch, "switch");
    switchNode->addChild(named(new osg::Group, "off"), false);
    switchNode->addChild(named(new osg::Group, "on"), true);
    shared = named(new osg::Group, "shared");
    shared->addChild(named(new osg::Group, "inner"));
    shelf = named(new osg::Group, "shelf");
    rack = named(new osg::Group, "rack");
    shelf->addChild(shared.get());
    rack->addChild(shared.get());
    mover = named(new osg::PositionAttitudeTransform, "mover");
    mover->setPosition(osg::Vec3d(1, 2, 3));
    mover->setAttitude(osg::Quat(0.1, 0.2, 0.3, 0.9));  // as files hold them: not of unit length
    rack->addChild(mover.get());
    turner = named(new osg::MatrixTransform(osg::Matrixd::scale(2, 2, 2) * osg::Matrixd::translate(1, 2, 3)), "turner");
    for (osg::Node* child :
         std::vector<osg::Node*>{geode.get(), switchNode.get(), shelf.get(), rack.get(), mover.get(), turner.get()})
      scene->addChild(child);
    document.reset(new SceneDocument(NULL, &spy, 1));
    document->newScene(scene.get());
    spy.changes.clear();
  }

  void TearDown() override {
    document.reset();
    ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
  }

  template <class T>
  static T* named(T* object, const std::string& name) {
    object->setName(name);
    return object;
  }

  std::string text() const { return sceneAsText(*document->getRoot()); }

  // What the document told of the scene, without its notices of steps.
  std::vector<SceneChange> sceneChanges() const {
    std::vector<SceneChange> told;
    for (const SceneChange& change : spy.changes)
      if (change.kind != SceneChange::HISTORY) told.push_back(change);
    return told;
  }
};

}

// Each edit is one step: undoing it gives back the scene as it was, to the
// byte, and redoing it the scene as the edit left it. The document tells of
// each change; the edit the user made in a widget counts as shown already.
TEST_F(Document, EveryEditIsUndoneAndRedoneExactly) {
  struct Case {
    const char* name;
    std::function<void()> edit;
    SceneChange::Kind kind;
    bool shownByTheEdit;
  };
  const std::vector<Case> cases = {
      {"rename", [this] { SceneEdits(*document).rename(shared.get(), "renamed"); }, SceneChange::RENAMED, true},
      {"vertices",
       [this] { SceneEdits(*document).editVertices(geometry.get(), 1, {{-1, -2, -3}, {9.87654321f, 0, 0}}); },
       SceneChange::VERTICES, true},
      {"move out of a switch, switched off",
       [this] {
         SceneEdits(*document).moveChild(switchNode->getChild(0), switchNode.get(), rack.get());
       },
       SceneChange::MOVED, false},
      {"move of a shared node from its second parent",
       [this] { SceneEdits(*document).moveChild(shared.get(), rack.get(), switchNode.get()); },
       SceneChange::MOVED, false},
      {"move within its own parent",
       [this] { SceneEdits(*document).moveChild(geode.get(), scene.get(), scene.get()); }, SceneChange::MOVED,
       false},
      {"new root shared by two parents",
       [this] { SceneEdits(*document).reroot(shared.get()); }, SceneChange::NEW_ROOT, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeDocument();
    const std::string before = text();
    c.edit();
    const std::string after = text();
    EXPECT_NE(after, before);
    EXPECT_TRUE(document->isModified());
    ASSERT_EQ(sceneChanges().size(), 1u);
    EXPECT_EQ(sceneChanges()[0].kind, c.kind);
    EXPECT_EQ(sceneChanges()[0].replayed, !c.shownByTheEdit);
    EXPECT_EQ(spy.changes.back().kind, SceneChange::HISTORY) << "the step is told after what it changed";

    document->getHistory().undo();
    EXPECT_EQ(text(), before);
    EXPECT_FALSE(document->isModified());
    document->getHistory().redo();
    EXPECT_EQ(text(), after);
    EXPECT_TRUE(document->isModified());
    ASSERT_EQ(sceneChanges().size(), 3u);
    for (size_t i = 1; i < 3; ++i) {
      EXPECT_EQ(sceneChanges()[i].kind, c.kind);
      EXPECT_TRUE(sceneChanges()[i].replayed) << "an undo or redo is shown by no widget yet";
    }
    EXPECT_EQ(spy.changes.size(), 6u) << "each step is told once";
  }
}

// A transform field or a switch child writes what the user asked for: the
// scene saves as the same scene changed by hand would, and undo and redo
// give back each of the two to the byte. The mover has two parents; being
// one object, it moves under both.
TEST_F(Document, TransformAndSwitchEditsSaveWhatTheyName) {
  struct Case {
    const char* name;
    std::function<void()> edit;
    std::function<void()> byHand;
    SceneChange::Kind kind;
  };
  const auto editMover = [this](TransformField field, const std::function<void(TransformParts&)>& change) {
    TransformParts parts = transformPartsOf(*mover);
    change(parts);
    SceneEdits(*document).editTransform(mover.get(), field, parts);
  };
  const std::vector<Case> cases = {
      {"move keeps the attitude exactly",
       [&] { editMover(TransformField::TranslationX, [](TransformParts& p) { p.translation.x() = -4.5; }); },
       [this] { mover->setPosition(osg::Vec3d(-4.5, 2, 3)); }, SceneChange::TRANSFORMED},
      {"turn",
       [&] {
         editMover(TransformField::Angle, [](TransformParts& p) {
           p.angle = 1.5;
           p.axis = osg::Vec3d(0, 0, 2);
         });
       },
       [this] { mover->setAttitude(osg::Quat(1.5, osg::Vec3d(0, 0, 1))); }, SceneChange::TRANSFORMED},
      {"scale", [&] { editMover(TransformField::ScaleY, [](TransformParts& p) { p.scale.y() = 3; }); },
       [this] { mover->setScale(osg::Vec3d(1, 3, 1)); }, SceneChange::TRANSFORMED},
      {"matrix recomposed",
       [this] {
         TransformParts parts = decomposeMatrix(turner->getMatrix());
         parts.translation.z() = 7;
         SceneEdits(*document).editTransform(turner.get(), TransformField::TranslationZ, parts);
       },
       [this] { turner->setMatrix(osg::Matrixd::scale(2, 2, 2) * osg::Matrixd::translate(1, 2, 7)); },
       SceneChange::TRANSFORMED},
      {"switch on", [this] { SceneEdits(*document).switchChild(switchNode.get(), 0, true); },
       [this] { switchNode->setValue(0, true); }, SceneChange::SWITCHED},
      {"switch off", [this] { SceneEdits(*document).switchChild(switchNode.get(), 1, false); },
       [this] { switchNode->setValue(1, false); }, SceneChange::SWITCHED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeDocument();
    c.byHand();
    const std::string expected = text();
    makeDocument();
    const std::string before = text();
    c.edit();
    EXPECT_EQ(text(), expected);
    EXPECT_NE(text(), before);
    ASSERT_EQ(sceneChanges().size(), 1u);
    EXPECT_EQ(sceneChanges()[0].kind, c.kind);
    EXPECT_FALSE(sceneChanges()[0].replayed);

    document->getHistory().undo();
    EXPECT_EQ(text(), before);
    EXPECT_FALSE(document->isModified());
    document->getHistory().redo();
    EXPECT_EQ(text(), expected);
    ASSERT_EQ(sceneChanges().size(), 3u);
    EXPECT_TRUE(sceneChanges()[1].replayed && sceneChanges()[2].replayed);
  }
}

// Selecting a child that is on already changes nothing.
TEST_F(Document, SwitchingAChildToItsOwnValueIsNoStep) {
  SceneEdits(*document).switchChild(switchNode.get(), 1, true);
  EXPECT_FALSE(document->getHistory().canUndo());
  EXPECT_FALSE(document->isModified());
  EXPECT_TRUE(spy.changes.empty());
}

// The switch value and the position among the siblings come back with
// the child, and the re-rooted group goes back into each of its parents.
TEST_F(Document, UndoPutsMovedNodesBackInTheirPlaces) {
  osg::ref_ptr<osg::Node> off = switchNode->getChild(0);
  SceneEdits(*document).moveChild(off.get(), switchNode.get(), shelf.get());
  ASSERT_EQ(switchNode->getNumChildren(), 1u);
  SceneEdits(*document).reroot(shared.get());
  EXPECT_EQ(document->getRoot(), shared.get());
  EXPECT_EQ(shared->getNumParents(), 0u);
  EXPECT_EQ(sceneChanges().back().kind, SceneChange::NEW_ROOT);

  document->getHistory().undo();
  EXPECT_EQ(document->getRoot(), scene.get());
  EXPECT_EQ(sceneChanges().back().object.get(), scene.get());
  EXPECT_TRUE(shelf->containsNode(shared.get()));
  EXPECT_TRUE(rack->containsNode(shared.get()));
  EXPECT_FALSE(shared->containsNode(scene.get()));
  document->getHistory().undo();
  ASSERT_EQ(switchNode->getChildIndex(off.get()), 0u);
  EXPECT_FALSE(switchNode->getValue(0));
  EXPECT_TRUE(switchNode->getValue(1));
  EXPECT_EQ(shelf->getNumChildren(), 1u);
}

// Saving makes the file the document's and is the state the change mark
// measures from: undoing past it marks the document changed again.
TEST_F(Document, TheChangeMarkFollowsUndoAndRedoAroundASave) {
  SceneEdits(*document).rename(geode.get(), "first");
  const std::string file = folder + "/saved.osgb";
  std::string completeCopy;
  ASSERT_TRUE(document->save(file.c_str(), completeCopy));
  EXPECT_EQ(document->getFilename(), FXString(file.c_str()));
  EXPECT_FALSE(document->isModified());
  osg::ref_ptr<osg::Node> saved = osgDB::readNodeFile(file);
  ASSERT_TRUE(saved.valid());
  EXPECT_EQ(sceneAsText(*saved), text());

  SceneEdits(*document).editVertices(geometry.get(), 0, {{5, 5, 5}});
  EXPECT_TRUE(document->isModified());
  document->getHistory().undo();
  EXPECT_FALSE(document->isModified());
  document->getHistory().undo();
  EXPECT_EQ(geode->getName(), "geode");
  EXPECT_TRUE(document->isModified());
  document->getHistory().redo();
  EXPECT_FALSE(document->isModified());
}

// A scene of its own wipes the history: nothing of the old scene can be
// undone into the new one.
TEST_F(Document, ANewSceneStartsUnchangedWithoutHistory) {
  SceneEdits(*document).rename(geode.get(), "edited");
  osg::ref_ptr<osg::Group> other = new osg::Group;
  document->newScene(other.get(), "elsewhere.osg");
  EXPECT_EQ(document->getRoot(), other.get());
  EXPECT_EQ(document->getFilename(), "elsewhere.osg");
  EXPECT_FALSE(document->isModified());
  EXPECT_FALSE(document->getHistory().canUndo());
  EXPECT_EQ(spy.changes.back().kind, SceneChange::NEW_SCENE);
}

// Delete, duplicate, group and import each change the scene as the same
// change made by hand would, are one step, and undo and redo give back each
// of the two to the byte. The shared group sits under shelf and rack: the
// edit names the parent through the child's place, and only that parent's
// child changes.
TEST_F(Document, StructureEditsSaveWhatTheyNameAndAreUndoneExactly) {
  struct Case {
    const char* name;
    std::function<void()> edit;
    std::function<osg::ref_ptr<osg::Node>()> byHand;   // the scene as the edit should leave it
  };
  const auto sameScene = [this] { return osg::ref_ptr<osg::Node>(scene); };
  const auto fullCopy = [](osg::Node* node) { return osg::clone(node, osg::CopyOp::DEEP_COPY_ALL); };
  const std::vector<Case> cases = {
      {"delete a shared node from its second parent",
       [this] { SceneEdits(*document).deleteChild(placeAt(rack.get(), 0)); },
       [&] { rack->removeChild(shared.get()); return sameScene(); }},
      {"delete a child switched off",
       [this] { SceneEdits(*document).deleteChild(placeAt(switchNode.get(), 0)); },
       [&] { switchNode->removeChildren(0, 1); return sameScene(); }},
      {"delete a drawable", [this] { SceneEdits(*document).deleteChild(placeAt(geode.get(), 0)); },
       [&] { geode->removeDrawable(geometry.get()); return sameScene(); }},
      {"delete a primitive set", [this] { SceneEdits(*document).deletePrimitiveSet(geometry.get(), 0); },
       [&] { geometry->removePrimitiveSet(0); return sameScene(); }},
      {"duplicate a group holding a shared node",
       [this] { SceneEdits(*document).duplicateChild(placeAt(scene.get(), 2)); },
       [&] { scene->insertChild(3, fullCopy(shelf.get())); return sameScene(); }},
      {"duplicate a transform of two parents under one of them",
       [this] { SceneEdits(*document).duplicateChild(placeAt(rack.get(), 1)); },
       [&] { rack->insertChild(2, fullCopy(mover.get())); return sameScene(); }},
      {"duplicate a child switched off keeps it off",
       [this] { SceneEdits(*document).duplicateChild(placeAt(switchNode.get(), 0)); },
       [&] { switchNode->insertChild(1, fullCopy(switchNode->getChild(0)), false); return sameScene(); }},
      {"duplicate a drawable", [this] { SceneEdits(*document).duplicateChild(placeAt(geode.get(), 0)); },
       [&] { geode->addChild(fullCopy(geometry.get())); return sameScene(); }},
      {"group a geode", [this] { SceneEdits(*document).groupChild(placeAt(scene.get(), 0), new osg::Group, "Group"); },
       [&] {
         osg::ref_ptr<osg::Group> group = new osg::Group;
         scene->replaceChild(geode.get(), group.get());
         group->addChild(geode.get());
         return sameScene();
       }},
      {"a transform above a shared node under one parent",
       [this] {
         SceneEdits(*document).groupChild(placeAt(shelf.get(), 0), new osg::PositionAttitudeTransform, "Add Transform");
       },
       [&] {
         osg::ref_ptr<osg::Group> transform = new osg::PositionAttitudeTransform;
         shelf->replaceChild(shared.get(), transform.get());
         transform->addChild(shared.get());
         return sameScene();
       }},
      {"group a child switched off",
       [this] { SceneEdits(*document).groupChild(placeAt(switchNode.get(), 0), new osg::Group, "Group"); },
       [&] {
         osg::ref_ptr<osg::Group> group = new osg::Group;
         osg::ref_ptr<osg::Node> off = switchNode->getChild(0);
         switchNode->replaceChild(off.get(), group.get());
         group->addChild(off.get());
         return sameScene();
       }},
      {"group the top row", [this] { SceneEdits(*document).groupRoot(new osg::Group, "Group"); },
       [&] {
         osg::ref_ptr<osg::Group> group = new osg::Group;
         group->addChild(scene.get());
         return osg::ref_ptr<osg::Node>(group);
       }},
      {"import into a switch",
       [this] { SceneEdits(*document).addImported(switchNode.get(), named(new osg::Group, "imported")); },
       [&] { switchNode->addChild(named(new osg::Group, "imported"), true); return sameScene(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeDocument();
    const std::string expected = sceneAsText(*c.byHand());
    makeDocument();
    const std::string before = text();
    c.edit();
    EXPECT_EQ(text(), expected);
    EXPECT_NE(text(), before);
    EXPECT_TRUE(document->isModified());
    for (const SceneChange& change : sceneChanges()) EXPECT_TRUE(change.replayed);

    document->getHistory().undo();
    EXPECT_EQ(text(), before);
    EXPECT_FALSE(document->isModified());
    EXPECT_FALSE(document->getHistory().canUndo()) << "more than one step";
    document->getHistory().redo();
    EXPECT_EQ(text(), expected);
  }
}

// Edits of several objects at once, as of several selected rows, are one
// step each: the scene saves as the same scene changed by hand, and one
// undo gives it back to the byte. The places are given in the tree's order.
TEST_F(Document, EditsOfSeveralObjectsAreOneStepEach) {
  struct Case {
    const char* name;
    std::function<void()> edit;
    std::function<osg::ref_ptr<osg::Node>()> byHand;   // the scene as the edit should leave it
  };
  const auto sameScene = [this] { return osg::ref_ptr<osg::Node>(scene); };
  const auto fullCopy = [](osg::Node* node) { return osg::clone(node, osg::CopyOp::DEEP_COPY_ALL); };
  const auto groupOf = [](std::vector<osg::Node*> children) {
    osg::ref_ptr<osg::Group> group = new osg::Group;
    for (osg::Node* child : children) group->addChild(child);
    return group;
  };
  const std::vector<Case> cases = {
      {"delete the first and a later child of one parent",
       [this] { SceneEdits(*document).deleteAll({placeAt(scene.get(), 0), placeAt(scene.get(), 4)}, {}); },
       [&] { scene->removeChildren(4, 1); scene->removeChildren(0, 1); return sameScene(); }},
      {"delete below three parents, a primitive set among them",
       [this] {
         SceneEdits(*document).deleteAll({placeAt(switchNode.get(), 0), placeAt(rack.get(), 1)},
                                         {PrimitiveSetPlace{geometry, 0}});
       },
       [&] {
         switchNode->removeChildren(0, 1);
         rack->removeChild(mover.get());
         geometry->removePrimitiveSet(0);
         return sameScene();
       }},
      {"delete a place named twice, as two rows of a shared parent name it",
       [this] { SceneEdits(*document).deleteAll({placeAt(shared.get(), 0), placeAt(shared.get(), 0)}, {}); },
       [&] { shared->removeChildren(0, 1); return sameScene(); }},
      {"duplicate the first and the last child of one parent",
       [this] { SceneEdits(*document).duplicateAll({placeAt(scene.get(), 0), placeAt(scene.get(), 5)}); },
       [&] {
         scene->addChild(fullCopy(turner.get()));
         scene->insertChild(1, fullCopy(geode.get()));
         return sameScene();
       }},
      {"duplicate a child switched off and a drawable",
       [this] { SceneEdits(*document).duplicateAll({placeAt(geode.get(), 0), placeAt(switchNode.get(), 0)}); },
       [&] {
         geode->addChild(fullCopy(geometry.get()));
         switchNode->insertChild(1, fullCopy(switchNode->getChild(0)), false);
         return sameScene();
       }},
      {"group nodes of two parents into one group at the first one's place",
       [this] {
         SceneEdits(*document).groupAll({placeAt(scene.get(), 1), placeAt(rack.get(), 1), placeAt(scene.get(), 5)},
                                        new osg::Group, "Group");
       },
       [&] {
         scene->removeChild(turner.get());
         rack->removeChild(mover.get());
         scene->replaceChild(switchNode.get(), groupOf({switchNode.get(), mover.get(), turner.get()}).get());
         return sameScene();
       }},
      {"group the children of a switch: the group keeps the first one's value",
       [this] {
         SceneEdits(*document).groupAll({placeAt(switchNode.get(), 0), placeAt(switchNode.get(), 1)},
                                        new osg::Group, "Group");
       },
       [&] {
         osg::ref_ptr<osg::Node> off = switchNode->getChild(0), on = switchNode->getChild(1);
         switchNode->removeChildren(0, 2);
         switchNode->addChild(groupOf({off.get(), on.get()}).get(), false);
         return sameScene();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeDocument();
    const std::string expected = sceneAsText(*c.byHand());
    makeDocument();
    const std::string before = text();
    c.edit();
    EXPECT_EQ(text(), expected);
    EXPECT_NE(text(), before);
    EXPECT_TRUE(document->isModified());
    for (const SceneChange& change : sceneChanges()) EXPECT_TRUE(change.replayed);

    document->getHistory().undo();
    EXPECT_EQ(text(), before);
    EXPECT_FALSE(document->isModified());
    EXPECT_FALSE(document->getHistory().canUndo()) << "more than one step";
    document->getHistory().redo();
    EXPECT_EQ(text(), expected);
    document->getHistory().undo();
    EXPECT_EQ(text(), before) << "a second undo, after the redo";
  }
}

// The copy shares textures with its original, and nothing that an edit
// changes: its vertices are its own. A node the original reaches twice is
// one node in the copy too.
TEST_F(Document, ADuplicateIsIndependentOfItsOriginal) {
  osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D;
  geometry->getOrCreateStateSet()->setTextureAttributeAndModes(0, texture.get());
  osg::ref_ptr<osg::Group> holder = named(new osg::Group, "holder");
  holder->addChild(geode.get());
  holder->addChild(geode.get());
  scene->addChild(holder.get());
  const std::vector<osg::Vec3> original(static_cast<osg::Vec3Array*>(geometry->getVertexArray())->begin(),
                                        static_cast<osg::Vec3Array*>(geometry->getVertexArray())->end());

  osg::ref_ptr<osg::Group> copy = SceneEdits(*document).duplicateChild(placeAt(scene.get(), 6))->asGroup();
  ASSERT_TRUE(copy.valid());
  ASSERT_EQ(copy->getNumChildren(), 2u);
  EXPECT_EQ(copy->getChild(0), copy->getChild(1)) << "the shared geode became two";
  osg::Geometry* copied = copy->getChild(0)->asGeode()->getDrawable(0)->asGeometry();
  ASSERT_NE(copied, geometry.get());
  EXPECT_NE(copied->getVertexArray(), geometry->getVertexArray());
  EXPECT_NE(copied->getPrimitiveSet(0), geometry->getPrimitiveSet(0));
  EXPECT_NE(copied->getStateSet(), geometry->getStateSet());
  EXPECT_EQ(copied->getStateSet()->getTextureAttribute(0, osg::StateAttribute::TEXTURE), texture.get());

  SceneEdits(*document).editVertices(copied, 0, {{7, 7, 7}});
  const osg::Vec3Array& vertices = *static_cast<osg::Vec3Array*>(geometry->getVertexArray());
  EXPECT_EQ(std::vector<osg::Vec3>(vertices.begin(), vertices.end()), original);
  EXPECT_EQ((*static_cast<osg::Vec3Array*>(copied->getVertexArray()))[0], osg::Vec3(7, 7, 7));
}

namespace {

std::string fileBytes(const std::string& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// What a parent keeps for its child at index beside the child, as text:
// empty for a plain group.
std::string slotText(const osg::Group& parent, unsigned int index) {
  std::ostringstream text;
  if (const osg::Switch* switchNode = dynamic_cast<const osg::Switch*>(&parent))
    text << (index >= switchNode->getValueList().size() ? "no value" : switchNode->getValue(index) ? "on" : "off");
  if (const osg::LOD* lod = dynamic_cast<const osg::LOD*>(&parent)) {
    if (index < lod->getNumRanges())
      text << "range " << lod->getMinRange(index) << " to " << lod->getMaxRange(index);
    else
      text << "no range";
  }
  if (const osg::PagedLOD* paged = dynamic_cast<const osg::PagedLOD*>(&parent)) {
    if (index < paged->getNumFileNames())
      text << ", file '" << paged->getFileName(index) << "' priority " << paged->getPriorityOffset(index) << " + "
           << paged->getPriorityScale(index) << " x";
    else
      text << ", no file";
  }
  if (const osg::ProxyNode* proxy = dynamic_cast<const osg::ProxyNode*>(&parent))
    text << (index < proxy->getNumFileNames() ? "file '" + proxy->getFileName(index) + "'" : "no file");
  if (const osg::Sequence* sequence = dynamic_cast<const osg::Sequence*>(&parent))
    text << "time " << sequence->getTime(index);
  return text.str();
}

// Whether parent keeps values for its children that the slots must carry.
bool keepsSlots(const osg::Group& parent) { return !slotText(parent, 0).empty(); }

// The lengths of the parent's lists of per-child values.
std::vector<unsigned int> valueListLengths(const osg::Group& parent) {
  std::vector<unsigned int> lengths;
  if (const osg::Switch* switchNode = dynamic_cast<const osg::Switch*>(&parent))
    lengths.push_back(static_cast<unsigned int>(switchNode->getValueList().size()));
  if (const osg::LOD* lod = dynamic_cast<const osg::LOD*>(&parent)) lengths.push_back(lod->getNumRanges());
  if (const osg::PagedLOD* paged = dynamic_cast<const osg::PagedLOD*>(&parent))
    lengths.push_back(paged->getNumFileNames());
  if (const osg::ProxyNode* proxy = dynamic_cast<const osg::ProxyNode*>(&parent))
    lengths.push_back(proxy->getNumFileNames());
  if (const osg::Sequence* sequence = dynamic_cast<const osg::Sequence*>(&parent))
    lengths.push_back(sequence->getNumFrames());
  return lengths;
}

// A child by its name; a new group above a child, which has none, by the
// name of the child in brackets.
std::string childName(const osg::Node& child) {
  const osg::Group* group = child.asGroup();
  if (child.getName().empty() && group && group->getNumChildren() == 1) return "(" + childName(*group->getChild(0)) + ")";
  return child.getName();
}

// Each child of a parent with what the parent keeps for it, and after the
// children the values of levels still on file.
std::vector<std::string> slotsOf(const osg::Group& parent) {
  std::vector<std::string> slots;
  for (unsigned int i = 0; i < parent.getNumChildren(); ++i)
    slots.push_back(childName(*parent.getChild(i)) + ": " + slotText(parent, i));
  const std::vector<unsigned int> lengths = valueListLengths(parent);
  for (unsigned int i = parent.getNumChildren(); !lengths.empty() && i < lengths.front(); ++i)
    slots.push_back("on file: " + slotText(parent, i));
  return slots;
}

}

// A switch value, a LOD's range, a paged LOD's file name and priorities, a
// proxy's file name and a sequence's frame time belong to the child: each
// structure edit leaves one value per child, each the value of the child it
// was given to, and its undo gives back the scene that was saved, so that
// the unchanged mark is true. A paged LOD's level that is still on file
// stays where it is. The twin is a parent of the same kind, whose child
// brings its values along.
TEST_F(Document, AChildsValuesInItsParentTravelWithItThroughEveryEditAndItsUndo) {
  struct ParentKind {
    const char* name;
    std::function<osg::Group*(const std::string& prefix)> make;   // a parent of "near" and "far"
  };
  const auto child = [](const std::string& name) { return named(new osg::Group, name); };
  const std::vector<ParentKind> kinds = {
      {"LOD",
       [&](const std::string& prefix) {
         osg::LOD* lod = new osg::LOD;
         lod->addChild(child(prefix + "near"), 0, 50);
         lod->addChild(child(prefix + "far"), 50, 1e6);
         return lod;
       }},
      {"paged LOD",
       [&](const std::string& prefix) {
         osg::PagedLOD* lod = new osg::PagedLOD;
         lod->addChild(child(prefix + "near"), 0, 50, "", 1, 2);
         lod->addChild(child(prefix + "far"), 50, 1e3, prefix + "far.osgt", 3, 4);
         return lod;
       }},
      {"paged LOD with a level on file",
       [&](const std::string& prefix) {
         osg::PagedLOD* lod = new osg::PagedLOD;
         lod->addChild(child(prefix + "near"), 0, 50, "", 1, 2);
         lod->addChild(child(prefix + "far"), 50, 1e3, prefix + "far.osgt", 3, 4);
         lod->setRange(2, 1e3, 1e6);
         lod->setFileName(2, prefix + "farthest.osgt");
         return lod;
       }},
      {"switch",
       [&](const std::string& prefix) {
         osg::Switch* switchNode = new osg::Switch;
         switchNode->addChild(child(prefix + "near"), false);
         switchNode->addChild(child(prefix + "far"), true);
         return switchNode;
       }},
      {"proxy",
       [&](const std::string& prefix) {
         osg::ProxyNode* proxy = new osg::ProxyNode;
         proxy->addChild(child(prefix + "near"), prefix + "near.osgt");
         proxy->addChild(child(prefix + "far"), prefix + "far.osgt");
         return proxy;
       }},
      {"sequence",
       [&](const std::string& prefix) {
         osg::Sequence* sequence = new osg::Sequence;
         sequence->addChild(child(prefix + "near"), 0.25);
         sequence->addChild(child(prefix + "far"), 0.75);
         return sequence;
       }},
  };
  // Which child was where before the edit: in the parent (P) or the twin (T).
  struct From {
    char parent;
    unsigned int index;
    const char* name;   // as the child is named after the edit: "(near)" for a group around near
  };
  struct Edit {
    const char* name;
    std::function<void(osg::Group* parent, osg::Group* twin)> apply;
    std::vector<From> parentAfter;
    std::vector<From> twinAfter;
  };
  const std::vector<From> twinAsItWas = {{'T', 0, "twin near"}, {'T', 1, "twin far"}};
  const std::vector<Edit> edits = {
      {"a child dropped on its own parent",
       [this](osg::Group* parent, osg::Group*) {
         SceneEdits(*document).moveChild(parent->getChild(0), parent, parent);
       },
       {{'P', 1, "far"}, {'P', 0, "near"}}, twinAsItWas},
      {"a child dropped on a parent of its kind",
       [this](osg::Group* parent, osg::Group* twin) {
         SceneEdits(*document).moveChild(parent->getChild(0), parent, twin);
       },
       {{'P', 1, "far"}}, {{'T', 0, "twin near"}, {'T', 1, "twin far"}, {'P', 0, "near"}}},
      {"the scene re-rooted at the first child",
       [this](osg::Group* parent, osg::Group*) { SceneEdits(*document).reroot(parent->getChild(0)->asGroup()); },
       {{'P', 1, "far"}}, twinAsItWas},
      {"delete the first child",
       [this](osg::Group* parent, osg::Group*) { SceneEdits(*document).deleteChild(placeAt(parent, 0)); },
       {{'P', 1, "far"}}, twinAsItWas},
      {"delete the last child",
       [this](osg::Group* parent, osg::Group*) { SceneEdits(*document).deleteChild(placeAt(parent, 1)); },
       {{'P', 0, "near"}}, twinAsItWas},
      {"group the first child",
       [this](osg::Group* parent, osg::Group*) {
         SceneEdits(*document).groupChild(placeAt(parent, 0), new osg::Group, "Group");
       },
       {{'P', 0, "(near)"}, {'P', 1, "far"}}, twinAsItWas},
      {"a transform above the last child",
       [this](osg::Group* parent, osg::Group*) {
         SceneEdits(*document).groupChild(placeAt(parent, 1), new osg::PositionAttitudeTransform, "Add Transform");
       },
       {{'P', 0, "near"}, {'P', 1, "(far)"}}, twinAsItWas},
      {"duplicate the first child",
       [this](osg::Group* parent, osg::Group*) { SceneEdits(*document).duplicateChild(placeAt(parent, 0)); },
       {{'P', 0, "near"}, {'P', 0, "near"}, {'P', 1, "far"}}, twinAsItWas},
      {"duplicate the last child",
       [this](osg::Group* parent, osg::Group*) { SceneEdits(*document).duplicateChild(placeAt(parent, 1)); },
       {{'P', 0, "near"}, {'P', 1, "far"}, {'P', 1, "far"}}, twinAsItWas},
  };
  const auto valuesOf = [](const osg::Group& parent) {
    std::vector<std::string> values;
    for (unsigned int i = 0; i < parent.getNumChildren(); ++i) values.push_back(slotText(parent, i));
    return values;
  };
  const auto onFileOf = [](const osg::Group& parent) {
    const std::vector<std::string> slots = slotsOf(parent);
    return std::vector<std::string>(slots.begin() + parent.getNumChildren(), slots.end());
  };
  // The slots expected after the edit: each child named as it is now, with
  // the values it had before (a group around a child without its file),
  // and the levels on file as they were.
  const auto expectedSlots = [](const std::vector<From>& after, const std::vector<std::string>& parentValues,
                                const std::vector<std::string>& twinValues, const std::vector<std::string>& onFile) {
    std::vector<std::string> slots;
    for (const From& from : after) {
      std::string values = (from.parent == 'P' ? parentValues : twinValues).at(from.index);
      if (from.name[0] == '(') values = std::regex_replace(values, std::regex("file '[^']*'"), "file ''");
      slots.push_back(std::string(from.name) + ": " + values);
    }
    slots.insert(slots.end(), onFile.begin(), onFile.end());
    return slots;
  };
  for (const ParentKind& kind : kinds) {
    for (const Edit& edit : edits) {
      SCOPED_TRACE(std::string(edit.name) + " in a " + kind.name);
      makeDocument();
      osg::ref_ptr<osg::Group> parent = kind.make("");
      osg::ref_ptr<osg::Group> twin = kind.make("twin ");
      scene->addChild(parent.get());
      scene->addChild(twin.get());
      const std::string file = folder + "/parents.osgt";
      std::string completeCopy;
      ASSERT_TRUE(document->save(file.c_str(), completeCopy));
      const std::string saved = fileBytes(file);
      const std::vector<std::string> before = slotsOf(*parent), twinSlots = slotsOf(*twin);
      const std::vector<std::string> parentOnFile = onFileOf(*parent), twinOnFile = onFileOf(*twin);
      const std::vector<std::string> parentValues = valuesOf(*parent), twinValues = valuesOf(*twin);

      edit.apply(parent.get(), twin.get());
      for (unsigned int length : valueListLengths(*parent)) EXPECT_EQ(length, parent->getNumChildren() + parentOnFile.size());
      for (unsigned int length : valueListLengths(*twin)) EXPECT_EQ(length, twin->getNumChildren() + twinOnFile.size());
      const std::vector<std::string> after = slotsOf(*parent), twinAfter = slotsOf(*twin);
      EXPECT_EQ(after, expectedSlots(edit.parentAfter, parentValues, twinValues, parentOnFile));
      EXPECT_EQ(twinAfter, expectedSlots(edit.twinAfter, parentValues, twinValues, twinOnFile));
      EXPECT_TRUE(document->isModified());

      document->getHistory().undo();
      EXPECT_EQ(slotsOf(*parent), before);
      EXPECT_EQ(slotsOf(*twin), twinSlots);
      EXPECT_FALSE(document->isModified());
      ASSERT_TRUE(document->save(file.c_str(), completeCopy));
      EXPECT_TRUE(fileBytes(file) == saved) << "the undone edit saves another scene than the one saved before it";

      document->getHistory().redo();
      EXPECT_EQ(slotsOf(*parent), after);
      EXPECT_EQ(slotsOf(*twin), twinAfter);
    }
  }
}

namespace {

// Every place in the scene that a tree row stands for: each node and drawable
// below each parent it has, reached by every path.
struct Place {
  osg::ref_ptr<osg::Group> parent;
  unsigned int index;
};

void collectPlaces(osg::Group* group, std::vector<Place>& places) {
  for (unsigned int i = 0; i < group->getNumChildren(); ++i) {
    places.push_back(Place{group, i});
    osg::Group* child = group->getChild(i)->asGroup();
    if (child) collectPlaces(child, places);
  }
}

unsigned int nodesBelow(osg::Node* node) {
  osg::Group* group = node->asGroup();
  unsigned int count = 1;
  for (unsigned int i = 0; group && i < group->getNumChildren(); ++i) count += nodesBelow(group->getChild(i));
  return count;
}

// What each switch and LOD of a scene keeps for each of its children, by
// parent and child; a child that a parent holds twice has no one value.
typedef std::pair<osg::ref_ptr<const osg::Group>, osg::ref_ptr<const osg::Node> > ParentAndChild;
typedef std::map<ParentAndChild, std::string> SlotValues;
const char* const SEVERAL_VALUES = "several";

SlotValues slotValuesOf(const std::vector<Place>& places) {
  SlotValues values;
  for (const Place& at : places) {
    if (!keepsSlots(*at.parent)) continue;
    const osg::Node* child = at.parent->getChild(at.index);
    const ParentAndChild key(at.parent.get(), child);
    const bool twice = at.parent->getChildIndex(child) != at.index;
    values[key] = twice ? SEVERAL_VALUES : slotText(*at.parent, at.index);
  }
  return values;
}

// A switch or LOD that keeps one value for each of its children, and the
// value of each child that the run expects for it.
void expectSlotsOfTheirChildren(const std::vector<Place>& places, const SlotValues& expected, int step) {
  for (const Place& at : places) {
    if (!keepsSlots(*at.parent)) continue;
    for (unsigned int length : valueListLengths(*at.parent))
      ASSERT_EQ(length, at.parent->getNumChildren()) << "after step " << step << " in " << at.parent->getName();
  }
  for (const SlotValues::value_type& now : slotValuesOf(places)) {
    const SlotValues::const_iterator wanted = expected.find(now.first);
    if (wanted == expected.end() || wanted->second == SEVERAL_VALUES || now.second == SEVERAL_VALUES) continue;
    ASSERT_EQ(now.second, wanted->second) << "after step " << step << ": " << now.first.second->getName() << " in "
                                          << now.first.first->getName();
  }
}

// Whether node is group or below it, by any path.
bool holds(osg::Node* node, osg::Node* inner) {
  if (node == inner) return true;
  osg::Group* group = node->asGroup();
  for (unsigned int i = 0; group && i < group->getNumChildren(); ++i)
    if (holds(group->getChild(i), inner)) return true;
  return false;
}

}

// A few hundred edits of every kind, chosen at random from a fixed seed:
// undoing them all saves the file saved before them, byte for byte, and
// redoing them all the file saved after them. A step that forgets any part
// of what it changed shows here.
TEST_F(Document, UndoingAndRedoingARandomRunOfEditsSavesTheSameFiles) {
  // Parents that keep values for their children, some switched off.
  osg::ref_ptr<osg::LOD> lod = named(new osg::LOD, "lod");
  lod->addChild(named(new osg::Group, "near"), 0, 50);
  lod->addChild(named(new osg::Group, "far"), 50, 1e6);
  lod->getChild(0)->asGroup()->addChild(makeBoxScene(1.0f).get());
  osg::ref_ptr<osg::PagedLOD> pagedLod = named(new osg::PagedLOD, "paged");
  pagedLod->addChild(named(new osg::Group, "local"), 0, 20, "", 1, 2);
  pagedLod->addChild(named(new osg::Group, "loaded"), 20, 400, "loaded.osgt", 3, 4);
  osg::ref_ptr<osg::Switch> lights = named(new osg::Switch, "lights");
  lights->addChild(named(new osg::Group, "dark"), false);
  lights->addChild(named(new osg::Group, "lit"), true);
  lights->addChild(named(new osg::Group, "dim"), false);
  for (osg::Node* parent : std::vector<osg::Node*>{lod.get(), pagedLod.get(), lights.get()}) scene->addChild(parent);
  // Geometries with a normal and a colour per vertex, in several places.
  for (osg::Group* parent :
       std::vector<osg::Group*>{lod->getChild(0)->asGroup(), lights->getChild(1)->asGroup(), scene.get()}) {
    osg::ref_ptr<osg::Geode> painted = named(new osg::Geode, "painted");
    for (int i = 0; i < 2; ++i) {
      osg::ref_ptr<osg::Geometry> shaded = makeGeometry("shaded", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
      shaded->setNormalArray(new osg::Vec3Array(3), osg::Array::BIND_PER_VERTEX);
      shaded->setColorArray(new osg::Vec4Array(3), osg::Array::BIND_PER_VERTEX);
      painted->addDrawable(shaded.get());
    }
    parent->addChild(painted.get());
  }
  document->newScene(scene.get());

  std::mt19937 random(20270103);
  const auto pick = [&](size_t count) { return static_cast<size_t>(std::uniform_int_distribution<size_t>(0, count - 1)(random)); };
  const auto number = [&] { return std::uniform_real_distribution<double>(-5, 5)(random); };
  const auto save = [this](const std::string& name) {
    std::string completeCopy;
    EXPECT_TRUE(document->save((folder + "/" + name).c_str(), completeCopy));
    return fileBytes(folder + "/" + name);
  };
  const std::string original = save("original.osgt");
  const auto placesNow = [this] {
    std::vector<Place> places;
    if (osg::Group* root = document->getRoot()->asGroup()) collectPlaces(root, places);
    return places;
  };
  const SlotValues originalSlots = slotValuesOf(placesNow());
  const int kinds = 14;
  std::vector<int> done(kinds, 0);
  int slotEdits = 0;   // structure edits of a child of a switch or LOD
  const int steps = 400;
  for (int step = 0; step < steps; ++step) {
    osg::Group* root = document->getRoot()->asGroup();
    std::vector<Place> places;
    collectPlaces(root, places);
    if (places.empty()) break;
    // The values each child should have after the step: those it had,
    // where the step moved or copied it, except in a parent of another kind.
    SlotValues expected = slotValuesOf(places);
    const auto carry = [&](osg::Group* from, osg::Node* original, osg::Group* to, osg::Node* child) {
      const SlotValues::const_iterator had = expected.find(ParentAndChild(from, original));
      if (had != expected.end() && typeid(*from) == typeid(*to)) expected[ParentAndChild(to, child)] = had->second;
    };
    const int kind = static_cast<int>(pick(kinds));
    // Vertex, transform and switch edits look for a child they apply to.
    std::vector<Place> candidates;
    for (const Place& at : places) {
      osg::Node* node = at.parent->getChild(at.index);
      const bool fits = kind == 1 || kind == 13 ? node->asGeometry() != NULL
                        : kind == 3 ? node->asTransform() != NULL
                        : kind == 4 ? dynamic_cast<osg::Switch*>(node) != NULL
                                    : true;
      if (fits) candidates.push_back(at);
    }
    if (candidates.empty()) continue;
    const Place place = candidates[pick(candidates.size())];
    osg::ref_ptr<osg::Node> child = place.parent->getChild(place.index);
    switch (kind) {
      case 0:
        SceneEdits(*document).rename(child.get(), "name " + std::to_string(step));
        break;
      case 1: {
        osg::Geometry* geometryAt = child->asGeometry();
        osg::Vec3Array* vertices = geometryAt ? dynamic_cast<osg::Vec3Array*>(geometryAt->getVertexArray()) : NULL;
        if (!vertices || vertices->empty()) continue;
        const unsigned int first = static_cast<unsigned int>(pick(vertices->size()));
        SceneEdits(*document).editVertices(geometryAt, first, {osg::Vec3(number(), number(), number())});
        break;
      }
      case 2: {
        // Into a group that is not inside the child, or a drawable into a geode.
        const Place target = places[pick(places.size())];
        osg::Group* newParent = target.parent.get();
        if (child->asDrawable() != NULL) {
          if (!newParent->asGeode()) continue;
        } else if (newParent->asGeode() || holds(child.get(), newParent)) {
          continue;
        }
        carry(place.parent.get(), child.get(), newParent, child.get());
        SceneEdits(*document).moveChild(child.get(), place.parent.get(), newParent);
        break;
      }
      case 3: {
        osg::Transform* transform = child->asTransform();
        if (!transform || !(transform->asPositionAttitudeTransform() || transform->asMatrixTransform())) continue;
        TransformParts parts = transform->asPositionAttitudeTransform()
                                   ? transformPartsOf(*transform->asPositionAttitudeTransform())
                                   : decomposeMatrix(transform->asMatrixTransform()->getMatrix());
        const TransformField field = static_cast<TransformField>(pick(3) * 4 % 10);
        parts.translation.x() = number();
        parts.angle = number();
        parts.axis = osg::Vec3d(0, 1, 1);
        parts.scale.z() = 1 + std::fabs(number());
        SceneEdits(*document).editTransform(transform, field, parts);
        break;
      }
      case 4: {
        osg::Switch* switchAt = dynamic_cast<osg::Switch*>(child.get());
        if (!switchAt || switchAt->getNumChildren() == 0) continue;
        const unsigned int index = static_cast<unsigned int>(pick(switchAt->getNumChildren()));
        SceneEdits(*document).switchChild(switchAt, index, !switchAt->getValue(index));
        expected[ParentAndChild(switchAt, switchAt->getChild(index))] = slotText(*switchAt, index);
        break;
      }
      case 5: {
        osg::Geometry* geometryAt = child->asGeometry();
        if (geometryAt && geometryAt->getNumPrimitiveSets() != 0 && pick(2) == 0)
          SceneEdits(*document).deletePrimitiveSet(geometryAt, 0);
        else if (places.size() < nodesBelow(child.get()) + 30)
          continue;   // the scene keeps something for every kind of edit
        else
          SceneEdits(*document).deleteChild(placeAt(place.parent.get(), place.index));
        break;
      }
      case 6:
        if (nodesBelow(child.get()) > 12 || places.size() > 150) continue;
        carry(place.parent.get(), child.get(), place.parent.get(),
              SceneEdits(*document).duplicateChild(placeAt(place.parent.get(), place.index)));
        break;
      case 7:
      case 8: {
        if (child->asDrawable()) continue;
        osg::ref_ptr<osg::Group> wrapper = kind == 7 ? new osg::Group : new osg::PositionAttitudeTransform;
        carry(place.parent.get(), child.get(), place.parent.get(), wrapper.get());
        SceneEdits(*document).groupChild(placeAt(place.parent.get(), place.index), wrapper.get(), "Group");
        break;
      }
      case 10: {
        // Several places at once, as of several selected rows, some maybe
        // named twice.
        std::vector<ChildPlace> chosen{placeAt(place.parent.get(), place.index)};
        unsigned int deleted = nodesBelow(child.get());
        for (int more = 0; more < 2; ++more) {
          const Place other = places[pick(places.size())];
          chosen.push_back(placeAt(other.parent.get(), other.index));
          deleted += nodesBelow(other.parent->getChild(other.index));
        }
        if (places.size() < deleted + 30) continue;   // the scene keeps something for every kind of edit
        SceneEdits(*document).deleteAll(chosen, {});
        break;
      }
      case 11: {
        // The others go into one new group at the first one's place.
        const Place other = places[pick(places.size())];
        osg::ref_ptr<osg::Node> otherChild = other.parent->getChild(other.index);
        if (child->asDrawable() || otherChild->asDrawable() || otherChild == child ||
            holds(otherChild.get(), place.parent.get()))
          continue;
        osg::ref_ptr<osg::Group> wrapper = new osg::Group;
        carry(place.parent.get(), child.get(), place.parent.get(), wrapper.get());
        carry(other.parent.get(), otherChild.get(), wrapper.get(), otherChild.get());
        SceneEdits(*document).groupAll({placeAt(place.parent.get(), place.index), placeAt(other.parent.get(), other.index)},
                                       wrapper.get(), "Group");
        break;
      }
      case 9:
        if (pick(4) == 0)
          SceneEdits(*document).groupRoot(new osg::Group, "Group");
        else if (!child->asGeode() && child->asGroup())
          SceneEdits(*document).addImported(child->asGroup(), makeBoxScene(1.0f).get());
        else
          continue;
        break;
      case 12: {
        // Any flag, choice, number or range that the inspector edits.
        std::vector<ObjectProperty> editable;
        for (const ObjectProperty& property : listProperties(*child))
          if (property.kind == PropertyKind::Flag || property.kind == PropertyKind::Choice ||
              property.kind == PropertyKind::Numbers || property.kind == PropertyKind::Ranges)
            editable.push_back(property);
        if (editable.empty()) continue;
        const ObjectProperty& property = editable[pick(editable.size())];
        PropertyValue value = readProperty(*child, property);
        if (value.numbers.empty()) continue;
        const size_t at = pick(value.numbers.size());
        if (property.kind == PropertyKind::Choice)
          value.numbers[0] = property.choices[pick(property.choices.size())].second;
        else if (property.kind == PropertyKind::Ranges)
          value.numbers[at] = at % 2 == 0 ? 0 : value.numbers[at] + std::fabs(number());
        else if (property.whole)
          value.numbers[at] = property.least + pick(static_cast<size_t>(std::min(property.most - property.least, 100.0)) + 1);
        else
          value.numbers[at] = number();
        if (!SceneEdits(*document).changeProperty(child.get(), child.get(), property.name, value)) continue;
        // A LOD's ranges are values it keeps for its children.
        if (osg::Group* group = child->asGroup())
          for (unsigned int i = 0; i < group->getNumChildren(); ++i)
            expected[ParentAndChild(group, group->getChild(i))] = slotText(*group, i);
        break;
      }
      case 13: {
        // A normal or a colour, as a cell of the vertex table edits it: of
        // a plain geometry, which saves its arrays, not of a shape's.
        if (typeid(*child) != typeid(osg::Geometry)) continue;
        osg::Geometry* geometryAt = child->asGeometry();
        const VertexCells cells(geometryAt);
        std::vector<int> columns;
        for (int k = 0; k < cells.getNumColumns(); ++k)
          if (cells.isEditable(k) && (cells.arrayNameOf(k).kind == VertexArrayName::NORMALS ||
                                      cells.arrayNameOf(k).kind == VertexArrayName::COLORS))
            columns.push_back(k);
        if (columns.empty() || cells.getNumRows() == 0) continue;
        const int column = columns[pick(columns.size())];
        const int row = static_cast<int>(pick(static_cast<size_t>(cells.getNumRows())));
        VertexRows rows = cells.rowsOf(column, row, 1);
        cells.storeCell(rows, row, column, number());
        SceneEdits(*document).editVertexRows(geometryAt, {rows});
        break;
      }
    }
    ++done[kind];
    if (keepsSlots(*place.parent) && kind != 0 && kind != 3 && kind != 9) ++slotEdits;
    expectSlotsOfTheirChildren(placesNow(), expected, step);
  }
  for (int kind = 0; kind < kinds; ++kind) EXPECT_GT(done[kind], 5) << "edits of kind " << kind;
  EXPECT_GT(slotEdits, 10);
  const std::string edited = save("edited.osgt");
  ASSERT_NE(edited, original);

  while (document->getHistory().canUndo()) document->getHistory().undo();
  expectSlotsOfTheirChildren(placesNow(), originalSlots, steps);
  EXPECT_EQ(slotValuesOf(placesNow()), originalSlots);
  EXPECT_TRUE(save("undone.osgt") == original) << "undoing every edit did not give back the original file";
  while (document->getHistory().canRedo()) document->getHistory().redo();
  EXPECT_TRUE(save("redone.osgt") == edited) << "redoing every edit did not give back the edited file";
}

namespace {

// The first texture image of a node's own state.
osg::Image* firstImage(osg::Node& node) {
  const osg::StateSet* state = node.getStateSet();
  const osg::Texture* texture =
      state ? dynamic_cast<const osg::Texture*>(state->getTextureAttribute(0, osg::StateAttribute::TEXTURE)) : nullptr;
  return texture && texture->getNumImages() > 0 ? const_cast<osg::Image*>(texture->getImage(0)) : nullptr;
}

// The value after "map_Kd" in a material library, or "".
std::string diffuseMap(const std::string& materials) {
  std::istringstream lines(materials);
  for (std::string word; lines >> word;)
    if (word == "map_Kd" && lines >> word) return word;
  return "";
}

}

// A scene from <folder>/models/car.osg whose texture image is in
// <folder>/models/Images: Save As into another folder makes the name lead
// there from the new folder in the file, also for an OBJ file's material
// library, and leaves the document's name as it was; a save that fails
// leaves it as it was too, and the history goes on working on the same
// objects.
TEST_F(Document, ASaveIntoAnotherFolderNamesTheFilesFromThere) {
  const std::string models = folder + "/models", elsewhere = folder + "/elsewhere";
  ASSERT_EQ(std::system(("mkdir -p '" + models + "/Images' '" + elsewhere + "'").c_str()), 0);
  osg::ref_ptr<osg::Image> pixels = new osg::Image;
  pixels->allocateImage(2, 2, 1, GL_RGB, GL_UNSIGNED_BYTE);
  std::fill(pixels->data(), pixels->data() + pixels->getTotalSizeInBytes(), 200);
  ASSERT_TRUE(osgDB::writeImageFile(*pixels, models + "/Images/paint.png"));
  pixels->setFileName("Images/paint.png");
  geode->getOrCreateStateSet()->setTextureAttributeAndModes(0, new osg::Texture2D(pixels.get()));
  document->newScene(scene.get(), (models + "/car.osg").c_str());
  SceneEdits(*document).rename(scene.get(), "car");
  std::string completeCopy;

  errno = 0;
  EXPECT_FALSE(document->save((folder + "/no such folder/car.osg").c_str(), completeCopy));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(pixels->getFileName(), "Images/paint.png");
  EXPECT_EQ(document->getFilename(), (models + "/car.osg").c_str());

  ASSERT_TRUE(document->save((elsewhere + "/car.osg").c_str(), completeCopy)) << strerror(errno);
  EXPECT_EQ(pixels->getFileName(), "Images/paint.png");
  EXPECT_EQ(document->getFilename(), (elsewhere + "/car.osg").c_str());
  osg::ref_ptr<osg::Node> saved = osgDB::readNodeFile(elsewhere + "/car.osg");
  ASSERT_TRUE(saved.valid());
  osg::ref_ptr<osg::Group> savedScene = saved->asGroup();
  ASSERT_TRUE(savedScene.valid() && savedScene->getNumChildren() > 0);
  const osg::Image* found = firstImage(*savedScene->getChild(0));
  ASSERT_NE(found, nullptr);
  EXPECT_NE(found->data(), nullptr) << "the saved file's image is not found: " << found->getFileName();

  document->getHistory().undo();
  EXPECT_EQ(scene->getName(), "scene");
  document->getHistory().redo();
  EXPECT_EQ(scene->getName(), "car");

  const std::string deeper = elsewhere + "/deeper";
  ASSERT_EQ(mkdir(deeper.c_str(), 0755), 0);
  ASSERT_TRUE(document->save((deeper + "/car.obj").c_str(), completeCopy)) << strerror(errno);
  EXPECT_EQ(diffuseMap(contents(deeper + "/car.mtl")), "../../models/Images/paint.png");
}

// The views' updates play the animations of a scene; a save writes the
// transforms as the file had them, or as an edit set them, and the views
// go on with what they had played.
TEST_F(Document, ASaveWritesTransformsAsReadNotAsTheAnimationLeftThem) {
  osg::ref_ptr<osg::AnimationPath> path = new osg::AnimationPath;
  path->insert(0, osg::AnimationPath::ControlPoint(osg::Vec3d(0, 0, 0)));
  path->insert(1, osg::AnimationPath::ControlPoint(osg::Vec3d(10, 0, 0)));
  turner->setUpdateCallback(new osg::AnimationPathCallback(path.get()));
  mover->setUpdateCallback(new osg::AnimationPathCallback(path.get()));
  const osg::Matrix turnerAsRead = turner->getMatrix();
  document->newScene(scene.get(), (folder + "/animated.osgb").c_str());
  const std::string asRead = text();
  const auto playUntil = [this](double seconds) {
    osg::ref_ptr<osg::FrameStamp> frame = new osg::FrameStamp;
    osg::ref_ptr<osgUtil::UpdateVisitor> update = new osgUtil::UpdateVisitor;
    update->setFrameStamp(frame.get());
    for (double time : {0.0, seconds}) {
      frame->setSimulationTime(time);
      frame->setFrameNumber(frame->getFrameNumber() + 1);
      update->setTraversalNumber(frame->getFrameNumber());
      document->getRoot()->accept(*update);
    }
  };
  playUntil(0.5);
  const std::string played = text();
  ASSERT_NE(played, asRead) << "the animation did not play";
  std::string completeCopy;
  ASSERT_TRUE(document->save((folder + "/saved.osgb").c_str(), completeCopy));
  osg::ref_ptr<osg::Node> saved = osgDB::readNodeFile(folder + "/saved.osgb");
  ASSERT_TRUE(saved.valid());
  EXPECT_EQ(sceneAsText(*saved), asRead);
  EXPECT_EQ(text(), played);

  TransformParts parts = transformPartsOf(*mover);
  parts.scale = osg::Vec3d(3, 3, 3);
  SceneEdits(*document).editTransform(mover.get(), TransformField::ScaleX, parts);
  const osg::Vec3d editedPosition = mover->getPosition();
  playUntil(0.75);
  ASSERT_NE(mover->getPosition(), editedPosition) << "the animation did not play";
  ASSERT_TRUE(document->save((folder + "/edited.osgb").c_str(), completeCopy));
  saved = osgDB::readNodeFile(folder + "/edited.osgb");
  ASSERT_TRUE(saved.valid() && saved->asGroup() && saved->asGroup()->getNumChildren() == 6);
  const osg::PositionAttitudeTransform* savedMover =
      dynamic_cast<const osg::PositionAttitudeTransform*>(saved->asGroup()->getChild(4));
  const osg::MatrixTransform* savedTurner = dynamic_cast<const osg::MatrixTransform*>(saved->asGroup()->getChild(5));
  ASSERT_TRUE(savedMover && savedTurner);
  EXPECT_EQ(savedMover->getPosition(), editedPosition);
  EXPECT_EQ(savedMover->getScale(), osg::Vec3d(3, 3, 3));
  EXPECT_EQ(savedTurner->getMatrix(), turnerAsRead);

  document->getHistory().undo();
  playUntil(0.25);
  ASSERT_TRUE(document->save((folder + "/undone.osgb").c_str(), completeCopy));
  saved = osgDB::readNodeFile(folder + "/undone.osgb");
  ASSERT_TRUE(saved.valid());
  EXPECT_EQ(sceneAsText(*saved), asRead);
}

// A morph that the views played (a weight moved, the vertices blended in
// place) is saved with the weights and vertices it was read with.
TEST_F(Document, ASaveWritesAMorphAsReadNotAsItWasPlayed) {
  osg::ref_ptr<osgAnimation::MorphGeometry> morph = new osgAnimation::MorphGeometry(*geometry);
  morph->setName("morph");
  morph->addMorphTarget(makeGeometry("target", {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}).get(), 0);
  geode->replaceDrawable(geometry.get(), morph.get());
  const std::string file = writeScene(*scene, folder, "morph.osgb");
  ASSERT_FALSE(file.empty());
  osg::ref_ptr<osg::Node> read = osgDB::readNodeFile(file);
  ASSERT_TRUE(read.valid());
  document->newScene(read.get(), file.c_str());
  const std::string asRead = text();
  osgAnimation::MorphGeometry* played =
      dynamic_cast<osgAnimation::MorphGeometry*>(read->asGroup()->getChild(0)->asGeode()->getDrawable(0));
  ASSERT_NE(played, nullptr);
  played->setWeight(0, 1);
  osg::ref_ptr<osgUtil::UpdateVisitor> update = new osgUtil::UpdateVisitor;
  update->setFrameStamp(new osg::FrameStamp);
  read->accept(*update);
  const std::string drawn = text();
  ASSERT_NE(drawn, asRead) << "the morph did not play";
  std::string completeCopy;
  ASSERT_TRUE(document->save((folder + "/saved.osgb").c_str(), completeCopy));
  osg::ref_ptr<osg::Node> saved = osgDB::readNodeFile(folder + "/saved.osgb");
  ASSERT_TRUE(saved.valid());
  EXPECT_EQ(sceneAsText(*saved), asRead);
  EXPECT_EQ(text(), drawn);
}

namespace {

// The first drawable of the given class in a scene.
template <class T>
T* firstDrawable(osg::Node& scene) {
  struct Finder : osg::NodeVisitor {
    T* found = nullptr;
    Finder() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
    void apply(osg::Drawable& drawable) override {
      if (!found) found = dynamic_cast<T*>(&drawable);
    }
  } finder;
  scene.accept(finder);
  return finder.found;
}

// What the views do to a scene over a few frames.
void playFrames(osg::Node& scene, unsigned int frames) {
  osg::ref_ptr<osg::FrameStamp> frame = new osg::FrameStamp;
  osg::ref_ptr<osgUtil::UpdateVisitor> update = new osgUtil::UpdateVisitor;
  update->setFrameStamp(frame.get());
  for (unsigned int k = 0; k < frames; ++k) {
    frame->setFrameNumber(k + 1);
    frame->setSimulationTime(0.1 * k);
    update->setTraversalNumber(frame->getFrameNumber());
    scene.accept(*update);
  }
}

osg::Vec3 savedVertex(const osg::Geometry& geometry, unsigned int row) {
  const osg::Vec3Array* vertices = dynamic_cast<const osg::Vec3Array*>(geometry.getVertexArray());
  return vertices && row < vertices->size() ? (*vertices)[row] : osg::Vec3(NAN, NAN, NAN);
}

}

// A vertex edit of a played morph is what the file holds, and what the
// morph blends from when it plays on; the other vertices stay as read.
// Undo and redo take the file back and forth.
TEST_F(Document, AMorphsVertexEditIsSavedAndPlayedOnThroughUndoAndRedo) {
  osg::ref_ptr<osgAnimation::MorphGeometry> morph = new osgAnimation::MorphGeometry(*geometry);
  morph->addMorphTarget(makeGeometry("target", {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}).get(), 0);
  geode->replaceDrawable(geometry.get(), morph.get());
  const std::string file = writeScene(*scene, folder, "morph.osgb");
  ASSERT_FALSE(file.empty());
  osg::ref_ptr<osg::Node> read = osgDB::readNodeFile(file);
  ASSERT_TRUE(read.valid());
  document->newScene(read.get(), file.c_str());
  const std::string asRead = text();
  osgAnimation::MorphGeometry* played = firstDrawable<osgAnimation::MorphGeometry>(*read);
  ASSERT_NE(played, nullptr);
  const osg::Vec3 firstAsRead = savedVertex(*played, 0);
  played->setWeight(0, 0.5);
  playFrames(*read, 1);
  ASSERT_NE(savedVertex(*played, 0), firstAsRead) << "the morph did not play";

  const osg::Vec3 edited(9.5f, 8.5f, 7.5f);
  SceneEdits(*document).editVertices(played, 1, {edited});
  const auto savedMorph = [&](const char* name) -> osg::ref_ptr<osg::Node> {
    std::string completeCopy;
    if (!document->save((folder + "/" + name).c_str(), completeCopy)) return NULL;
    return osgDB::readNodeFile(folder + "/" + name);
  };
  osg::ref_ptr<osg::Node> saved = savedMorph("edited.osgb");
  ASSERT_TRUE(saved.valid());
  const osgAnimation::MorphGeometry* savedEdit = firstDrawable<osgAnimation::MorphGeometry>(*saved);
  ASSERT_NE(savedEdit, nullptr);
  EXPECT_EQ(savedVertex(*savedEdit, 1), edited);
  EXPECT_EQ(savedVertex(*savedEdit, 0), firstAsRead);
  EXPECT_FALSE(document->isModified());
  played->setWeight(0, 0);
  playFrames(*read, 1);
  EXPECT_EQ(savedVertex(*played, 1), edited) << "the morph plays from the vertices as they were before the edit";

  document->getHistory().undo();
  saved = savedMorph("undone.osgb");
  ASSERT_TRUE(saved.valid());
  EXPECT_EQ(sceneAsText(*saved), asRead);
  document->getHistory().redo();
  saved = savedMorph("redone.osgb");
  ASSERT_TRUE(saved.valid() && firstDrawable<osgAnimation::MorphGeometry>(*saved));
  EXPECT_EQ(savedVertex(*firstDrawable<osgAnimation::MorphGeometry>(*saved), 1), edited);
}

// The skinned robot, drawn for some frames: a primitive set deleted from
// the sets its rig geometry draws (its source geometry's, which the tree
// lists) and a vertex edit are what the views draw and what the file
// holds, in the rig's own data as in its source's; undone, the file is as
// a save before the edits wrote it.
TEST_F(Document, ARigGeometrysPrimitiveSetAndVertexEditsAreSavedAndUndone) {
  const std::string file = sharedScene("robot.osg");
  if (file.empty()) GTEST_SKIP() << "no sample scenes";
  for (const char* extension : {".osgt", ".osg"}) {
    SCOPED_TRACE(extension);
    osg::ref_ptr<osg::Node> read = osgDB::readNodeFile(file);
    ASSERT_TRUE(read.valid());
    document->newScene(read.get(), file.c_str());
    osgAnimation::RigGeometry* rig = firstDrawable<osgAnimation::RigGeometry>(*read);
    ASSERT_TRUE(rig && rig->getSourceGeometry() && rig->getNumPrimitiveSets() == 2);
    const std::string asReadFile = folder + "/as-read" + extension, editedFile = folder + "/edited" + extension,
                      undoneFile = folder + "/undone" + extension;
    std::string completeCopy;
    ASSERT_TRUE(document->save(asReadFile.c_str(), completeCopy));
    playFrames(*read, 3);

    osg::Geometry* drawnSets = rig->getSourceGeometry();
    osg::ref_ptr<osg::PrimitiveSet> kept = drawnSets->getPrimitiveSet(1);
    SceneEdits(*document).deletePrimitiveSet(drawnSets, 0);
    EXPECT_EQ(rig->getNumPrimitiveSets(), 1u) << "the views draw the deleted primitive set";
    const osg::Vec3 edited(0.5f, 1.5f, 2.5f);
    SceneEdits(*document).editVertices(rig, 3, {edited});
    playFrames(*read, 1);
    EXPECT_EQ(rig->getPrimitiveSet(0), kept.get());
    ASSERT_TRUE(document->save(editedFile.c_str(), completeCopy));

    osg::ref_ptr<osg::Node> saved = osgDB::readNodeFile(editedFile);
    ASSERT_TRUE(saved.valid());
    const osgAnimation::RigGeometry* savedRig = firstDrawable<osgAnimation::RigGeometry>(*saved);
    ASSERT_TRUE(savedRig && savedRig->getSourceGeometry());
    EXPECT_EQ(savedRig->getNumPrimitiveSets(), 1u);
    EXPECT_EQ(savedRig->getSourceGeometry()->getNumPrimitiveSets(), 1u);
    EXPECT_EQ(savedVertex(*savedRig, 3), edited);
    EXPECT_EQ(savedVertex(*savedRig->getSourceGeometry(), 3), edited);

    document->getHistory().undo();
    document->getHistory().undo();
    EXPECT_EQ(rig->getNumPrimitiveSets(), 2u);
    playFrames(*read, 1);
    ASSERT_TRUE(document->save(undoneFile.c_str(), completeCopy));
    osg::ref_ptr<osg::Node> undone = osgDB::readNodeFile(undoneFile), asRead = osgDB::readNodeFile(asReadFile);
    ASSERT_TRUE(undone.valid() && asRead.valid());
    EXPECT_EQ(sceneAsText(*undone), sceneAsText(*asRead));
  }
}

// A copy of an animated transform that the views played is made of the
// original as a save writes it: both are saved as read, however long the
// views play on.
TEST_F(Document, ADuplicateOfAPlayedTransformIsSavedAsTheOriginalIs) {
  osg::ref_ptr<osg::AnimationPath> path = new osg::AnimationPath;
  path->insert(0, osg::AnimationPath::ControlPoint(osg::Vec3d(0, 0, 0)));
  path->insert(1, osg::AnimationPath::ControlPoint(osg::Vec3d(10, 0, 0)));
  turner->setUpdateCallback(new osg::AnimationPathCallback(path.get()));
  const osg::Matrix asRead = turner->getMatrix();
  document->newScene(scene.get(), (folder + "/animated.osgb").c_str());
  playFrames(*scene, 4);
  ASSERT_NE(turner->getMatrix(), asRead) << "the animation did not play";
  osg::Node* copy =
      SceneEdits(*document).duplicateChild(ChildPlace{scene.get(), scene->getChildIndex(turner.get()), ChildSlot()});
  playFrames(*scene, 6);
  ASSERT_NE(copy->asTransform()->asMatrixTransform()->getMatrix(), asRead) << "the copy did not play";
  std::string completeCopy;
  ASSERT_TRUE(document->save((folder + "/saved.osgb").c_str(), completeCopy));
  osg::ref_ptr<osg::Node> saved = osgDB::readNodeFile(folder + "/saved.osgb");
  ASSERT_TRUE(saved.valid() && saved->asGroup() && saved->asGroup()->getNumChildren() == 7);
  for (unsigned int index : {5u, 6u}) {
    const osg::MatrixTransform* savedTurner = dynamic_cast<const osg::MatrixTransform*>(saved->asGroup()->getChild(index));
    ASSERT_NE(savedTurner, nullptr);
    EXPECT_EQ(savedTurner->getMatrix(), asRead) << "child " << index;
  }
}

// A node that an edit took out of the scene after a Save As into another
// folder, and that an undo brings back after a Save As into a third one,
// is saved with a name that leads to its image from the file's folder: the
// history kept it with the names the rest of the document has.
TEST_F(Document, ANodeTheHistoryHeldAcrossSavesIntoOtherFoldersSavesNamesThatLeadToItsFiles) {
  const std::string models = folder + "/models", out = folder + "/out", deep = folder + "/out3/deep";
  ASSERT_EQ(std::system(("mkdir -p '" + models + "/Images' '" + out + "' '" + deep + "'").c_str()), 0);
  osg::ref_ptr<osg::Image> pixels = new osg::Image;
  pixels->allocateImage(2, 2, 1, GL_RGB, GL_UNSIGNED_BYTE);
  std::fill(pixels->data(), pixels->data() + pixels->getTotalSizeInBytes(), 200);
  ASSERT_TRUE(osgDB::writeImageFile(*pixels, models + "/Images/paint.png"));
  // Each its own image: one that stays in the scene would take the name
  // of a shared one with it.
  for (osg::Node* owner : std::vector<osg::Node*>{geode.get(), geometry.get()}) {
    osg::ref_ptr<osg::Image> image = new osg::Image;
    image->setFileName("Images/paint.png");
    owner->getOrCreateStateSet()->setTextureAttributeAndModes(0, new osg::Texture2D(image.get()));
  }
  const struct {
    const char* edit;
    std::function<void()> takeOut;
    std::function<osg::Node*(osg::Group&)> textured;  // in the saved scene
  } cases[] = {
      {"delete the geode", [this] { SceneEdits(*document).deleteChild(placeAt(scene.get(), 0)); },
       [](osg::Group& saved) { return saved.getChild(0); }},
      {"delete the drawable", [this] { SceneEdits(*document).deleteChild(placeAt(geode.get(), 0)); },
       [](osg::Group& saved) -> osg::Node* {
         osg::Geode* savedGeode = saved.getChild(0)->asGeode();
         return savedGeode && savedGeode->getNumDrawables() > 0 ? savedGeode->getDrawable(0) : nullptr;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit);
    document->newScene(scene.get(), (models + "/car.osg").c_str());
    std::string completeCopy;
    ASSERT_TRUE(document->save((out + "/car2.osg").c_str(), completeCopy)) << strerror(errno);
    c.takeOut();
    ASSERT_TRUE(document->save((deep + "/car4.osg").c_str(), completeCopy)) << strerror(errno);
    document->getHistory().undo();
    ASSERT_TRUE(document->save(document->getFilename(), completeCopy)) << strerror(errno);

    osg::ref_ptr<osg::Node> saved = osgDB::readNodeFile(deep + "/car4.osg");
    ASSERT_TRUE(saved.valid() && saved->asGroup() && saved->asGroup()->getNumChildren() > 0);
    osg::Node* textured = c.textured(*saved->asGroup());
    ASSERT_NE(textured, nullptr);
    const osg::Image* found = firstImage(*textured);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getFileName(), "../../models/Images/paint.png");
    EXPECT_NE(found->data(), nullptr) << "the saved file's image is not found: " << found->getFileName();
  }
}
