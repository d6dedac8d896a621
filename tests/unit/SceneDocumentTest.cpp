#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <osg/Geode>
#include <osg/MatrixTransform>
#include <osg/PositionAttitudeTransform>
#include <osg/Switch>
#include <osgDB/ReadFile>
#include <stdlib.h>
#include <vector>

#include "ReaderChecks.h"
#include "SampleScenes.h"
#include "document/SceneDocument.h"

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
      {"rename", [this] { document->rename(shared.get(), "renamed"); }, SceneChange::RENAMED, true},
      {"vertices",
       [this] { document->editVertices(geometry.get(), 1, {{-1, -2, -3}, {9.87654321f, 0, 0}}); },
       SceneChange::VERTICES, true},
      {"move out of a switch, switched off",
       [this] {
         document->moveChild(switchNode->getChild(0), switchNode.get(), rack.get());
       },
       SceneChange::MOVED, false},
      {"move of a shared node from its second parent",
       [this] { document->moveChild(shared.get(), rack.get(), switchNode.get()); },
       SceneChange::MOVED, false},
      {"move within its own parent",
       [this] { document->moveChild(geode.get(), scene.get(), scene.get()); }, SceneChange::MOVED,
       false},
      {"new root shared by two parents",
       [this] { document->reroot(shared.get()); }, SceneChange::NEW_ROOT, false},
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
    document->editTransform(mover.get(), field, parts);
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
         document->editTransform(turner.get(), TransformField::TranslationZ, parts);
       },
       [this] { turner->setMatrix(osg::Matrixd::scale(2, 2, 2) * osg::Matrixd::translate(1, 2, 7)); },
       SceneChange::TRANSFORMED},
      {"switch on", [this] { document->switchChild(switchNode.get(), 0, true); },
       [this] { switchNode->setValue(0, true); }, SceneChange::SWITCHED},
      {"switch off", [this] { document->switchChild(switchNode.get(), 1, false); },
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
  document->switchChild(switchNode.get(), 1, true);
  EXPECT_FALSE(document->getHistory().canUndo());
  EXPECT_FALSE(document->isModified());
  EXPECT_TRUE(spy.changes.empty());
}

// The switch value and the position among the siblings come back with
// the child, and the re-rooted group goes back into each of its parents.
TEST_F(Document, UndoPutsMovedNodesBackInTheirPlaces) {
  osg::ref_ptr<osg::Node> off = switchNode->getChild(0);
  document->moveChild(off.get(), switchNode.get(), shelf.get());
  ASSERT_EQ(switchNode->getNumChildren(), 1u);
  document->reroot(shared.get());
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
  document->rename(geode.get(), "first");
  const std::string file = folder + "/saved.osgb";
  std::string completeCopy;
  ASSERT_TRUE(document->save(file.c_str(), completeCopy));
  EXPECT_EQ(document->getFilename(), FXString(file.c_str()));
  EXPECT_FALSE(document->isModified());
  osg::ref_ptr<osg::Node> saved = osgDB::readNodeFile(file);
  ASSERT_TRUE(saved.valid());
  EXPECT_EQ(sceneAsText(*saved), text());

  document->editVertices(geometry.get(), 0, {{5, 5, 5}});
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
  document->rename(geode.get(), "edited");
  osg::ref_ptr<osg::Group> other = new osg::Group;
  document->newScene(other.get(), "elsewhere.osg");
  EXPECT_EQ(document->getRoot(), other.get());
  EXPECT_EQ(document->getFilename(), "elsewhere.osg");
  EXPECT_FALSE(document->isModified());
  EXPECT_FALSE(document->getHistory().canUndo());
  EXPECT_EQ(spy.changes.back().kind, SceneChange::NEW_SCENE);
}
