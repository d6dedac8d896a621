#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <osg/Geode>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/PagedLOD>
#include <osg/ProxyNode>
#include <osgDB/ReadFile>
#include <osgDB/WriteFile>
#include <stdlib.h>
#include <string>
#include <vector>

#include "FileContents.h"
#include "SampleScenes.h"
#include "document/ChildPlace.h"
#include "document/MaterialValue.h"
#include "document/SceneDocument.h"
#include "editing/SceneEdits.h"

namespace {

// A scene whose file is in folder, with a ProxyNode that loaded tile.osgt
// and a PagedLOD whose file the views' pager brings later:
//   top(own(ownGeometry), proxy[tile.osgt](tile(tileGeode(tileGeometry), corner)), paged[far.osgt]())
class ExternalEditsDecision : public ::testing::Test {
public:  // the cases' edits reach into the scene
  std::string folder;
  std::unique_ptr<SceneDocument> document;
  osg::ref_ptr<osg::Group> top, tile, corner;
  osg::ref_ptr<osg::Geode> own, tileGeode;
  osg::ref_ptr<osg::Geometry> tileGeometry;
  osg::ref_ptr<osg::Material> material;
  osg::ref_ptr<osg::ProxyNode> proxy;
  osg::ref_ptr<osg::PagedLOD> paged;

  void buildScene() {
    char pattern[] = "/tmp/external-edits-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    top = named(new osg::Group, "top");
    own = named(new osg::Geode, "own");
    own->addDrawable(makeGeometry("own geometry", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}).get());
    tile = named(new osg::Group, "tile");
    tileGeode = named(new osg::Geode, "tile geode");
    tileGeometry = makeGeometry("tile geometry", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    tileGeode->addDrawable(tileGeometry.get());
    material = new osg::Material;
    tileGeode->getOrCreateStateSet()->setAttribute(material.get());
    corner = named(new osg::Group, "corner");
    tile->addChild(tileGeode.get());
    tile->addChild(corner.get());
    proxy = named(new osg::ProxyNode, "proxy");
    proxy->addChild(tile.get(), "tile.osgt");
    paged = named(new osg::PagedLOD, "paged");
    paged->setFileName(0, "far.osgt");
    paged->setRange(0, 0, 1e7);
    top->addChild(own.get());
    top->addChild(proxy.get());
    top->addChild(paged.get());
  }

  void TearDown() override { removeFolder(); }

  void removeFolder() {
    document.reset();
    if (!folder.empty()) {
      ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
    }
    folder.clear();
  }

  void open(osg::Node* scene) {
    document.reset(new SceneDocument(NULL));
    document->newScene(scene, (folder + "/scene.osgt").c_str());
  }

  std::vector<std::string> editedFiles() {
    std::vector<std::string> files;
    for (const ExternalEdits::EditedFile& file : document->editedExternalFiles()) files.push_back(file.path);
    return files;
  }

  template <class T>
  static T* named(T* object, const std::string& name) {
    object->setName(name);
    return object;
  }
};

}

// Only a change below a child read from a file makes that file one with
// edits; an undo back to what was read makes it one without again.
TEST_F(ExternalEditsDecision, AFileHoldsEditsWhenWhatWasReadFromItDiffersAtTheSave) {
  struct Case {
    const char* name;
    bool external;                                             // the scene has the loaders
    std::function<void(ExternalEditsDecision&, SceneEdits&)> edit;
    std::vector<std::string> edited;                           // file names, in folder
  };
  const std::vector<std::string> none, tileFile = {"tile.osgt"};
  const std::vector<Case> cases = {
      {"no external files, an edit", false,
       [](ExternalEditsDecision& t, SceneEdits& edits) { edits.rename(t.own.get(), "mine"); }, none},
      {"external, no edit", true, [](ExternalEditsDecision&, SceneEdits&) {}, none},
      {"external, an edit outside", true,
       [](ExternalEditsDecision& t, SceneEdits& edits) { edits.rename(t.own.get(), "mine"); }, none},
      {"renamed inside", true,
       [](ExternalEditsDecision& t, SceneEdits& edits) { edits.rename(t.tileGeode.get(), "renamed"); }, tileFile},
      {"the loaded child itself renamed", true,
       [](ExternalEditsDecision& t, SceneEdits& edits) { edits.rename(t.tile.get(), "renamed"); }, tileFile},
      {"vertex moved inside", true,
       [](ExternalEditsDecision& t, SceneEdits& edits) {
         edits.editVertices(t.tileGeometry.get(), 1, {osg::Vec3(5, 0, 0)});
       },
       tileFile},
      {"material changed inside", true,
       [](ExternalEditsDecision& t, SceneEdits& edits) {
         MaterialValue value = MaterialValue::of(*t.material);
         value.setColor(MaterialColor::Diffuse, osg::Material::FRONT_AND_BACK, osg::Vec4(1, 0, 0, 1));
         edits.changeMaterial(t.tileGeode.get(), t.material.get(), value);
       },
       tileFile},
      {"deleted inside", true,
       [](ExternalEditsDecision& t, SceneEdits& edits) { edits.deleteChild(placeOf(t.tile.get(), t.corner.get())); },
       tileFile},
      {"moved in from outside", true,
       [](ExternalEditsDecision& t, SceneEdits& edits) { edits.moveChild(t.own.get(), t.top.get(), t.corner.get()); },
       tileFile},
      {"moved out to the scene's own file", true,
       [](ExternalEditsDecision& t, SceneEdits& edits) { edits.moveChild(t.corner.get(), t.tile.get(), t.top.get()); },
       tileFile},
      {"renamed inside, then undone", true,
       [](ExternalEditsDecision& t, SceneEdits& edits) {
         edits.rename(t.tileGeode.get(), "renamed");
         edits.editVertices(t.tileGeometry.get(), 1, {osg::Vec3(5, 0, 0)});
         t.document->getHistory().undo();
         t.document->getHistory().undo();
       },
       none},
      // The proxy names the file no more: the child is saved in the scene's own file.
      {"the loaded child moved out whole and renamed", true,
       [](ExternalEditsDecision& t, SceneEdits& edits) {
         edits.moveChild(t.tile.get(), t.proxy.get(), t.top.get());
         edits.rename(t.tileGeode.get(), "renamed");
       },
       none},
      {"renamed inside, then the proxy deleted", true,
       [](ExternalEditsDecision& t, SceneEdits& edits) {
         edits.rename(t.tileGeode.get(), "renamed");
         edits.deleteChild(placeOf(t.top.get(), t.proxy.get()));
       },
       none},
      // The pager's child is as read until the first edit after it came.
      {"a paged child brought after the load, then renamed", true,
       [](ExternalEditsDecision& t, SceneEdits& edits) {
         osg::ref_ptr<osg::Group> far = named(new osg::Group, "far");
         t.paged->addChild(far.get());
         edits.rename(t.own.get(), "mine");
         edits.rename(far.get(), "renamed");
       },
       {"far.osgt"}},
      {"a paged child brought after the load, unedited", true,
       [](ExternalEditsDecision& t, SceneEdits& edits) {
         t.paged->addChild(named(new osg::Group, "far"));
         edits.rename(t.own.get(), "mine");
       },
       none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buildScene();
    if (c.external) {
      open(top.get());
    } else {
      osg::ref_ptr<osg::Group> plain = named(new osg::Group, "plain");
      plain->addChild(own.get());
      open(plain.get());
    }
    SceneEdits edits(*document);
    c.edit(*this, edits);
    std::vector<std::string> expected;
    for (const std::string& name : c.edited) expected.push_back(folder + "/" + name);
    EXPECT_EQ(editedFiles(), expected);
    removeFolder();
  }
}

namespace {

std::vector<std::string> childNames(const osg::Group& parent) {
  std::vector<std::string> names;
  for (unsigned int i = 0; i < parent.getNumChildren(); ++i) names.push_back(parent.getChild(i)->getName());
  return names;
}

osg::Group* childNamed(osg::Node* scene, const std::string& name) {
  osg::Group* top = scene ? scene->asGroup() : NULL;
  for (unsigned int i = 0; top && i < top->getNumChildren(); ++i)
    if (top->getChild(i)->getName() == name) return top->getChild(i)->asGroup();
  return NULL;
}

}

// A group put around a child loaded from a file holds what the user sees
// there, so it is the parent's own child: the file name stays with the
// loaded child rather than going to the group, which a save would then
// write as that file name alone and lose on reading.
TEST_F(ExternalEditsDecision, AGroupAroundALoadedChildIsSavedWithIt) {
  for (const bool paged : {false, true}) {
    SCOPED_TRACE(paged ? "in the paged LOD" : "in the proxy");
    buildScene();
    osg::ref_ptr<osg::Group> far = named(new osg::Group, "far");
    this->paged->addChild(far.get());   // as the pager brings it
    ASSERT_TRUE(osgDB::writeNodeFile(*tile, folder + "/tile.osgt"));
    ASSERT_TRUE(osgDB::writeNodeFile(*far, folder + "/far.osgt"));
    open(top.get());
    osg::Group* parent = paged ? static_cast<osg::Group*>(this->paged.get()) : proxy.get();
    const std::string file = folder + "/scene.osgt";
    std::string completeCopy;
    ASSERT_TRUE(document->save(file.c_str(), completeCopy));
    const std::string unedited = contents(file);

    osg::ref_ptr<osg::Group> wrapper = named(new osg::MatrixTransform, "wrapper");
    SceneEdits(*document).groupChild(placeAt(parent, 0), wrapper.get(), "Add Transform");
    ASSERT_TRUE(document->save(file.c_str(), completeCopy));

    osg::ref_ptr<osgDB::Options> options = new osgDB::Options;
    options->setDatabasePath(folder);
    osg::ref_ptr<osg::Node> read = osgDB::readNodeFile(file, options.get());
    const osg::Group* readParent = childNamed(read.get(), parent->getName());
    ASSERT_NE(readParent, nullptr);
    ASSERT_EQ(childNames(*readParent), std::vector<std::string>{"wrapper"});
    EXPECT_EQ(childNames(*readParent->getChild(0)->asGroup()),
              std::vector<std::string>{paged ? "far" : "tile"});

    document->getHistory().undo();
    EXPECT_EQ(paged ? this->paged->getFileName(0) : proxy->getFileName(0), paged ? "far.osgt" : "tile.osgt");
    ASSERT_TRUE(document->save(file.c_str(), completeCopy));
    EXPECT_TRUE(contents(file) == unedited) << "the undone group saves another scene than the one saved before it";
    removeFolder();
  }
}

// A child put into a ProxyNode or a PagedLOD after the one loaded from a
// file is saved so that the file read back loads that file again and keeps
// the added child, which the library would otherwise put in the loaded
// child's place. The document keeps the order the edit gave, and the
// edit's undo saves the file saved before it.
TEST_F(ExternalEditsDecision, AChildAddedAfterALoadedOneReadsBackWithTheFileStillLoading) {
  struct Case {
    const char* name;
    bool paged;   // into the PagedLOD, or the ProxyNode
    bool moved;   // the scene's own child moved in, or a new one imported
  };
  const std::vector<Case> cases = {
      {"imported into the proxy", false, false},
      {"moved into the proxy", false, true},
      {"imported into the paged LOD", true, false},
      {"moved into the paged LOD", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buildScene();
    osg::ref_ptr<osg::Group> far = named(new osg::Group, "far");
    paged->addChild(far.get());   // as the pager brings it
    ASSERT_TRUE(osgDB::writeNodeFile(*tile, folder + "/tile.osgt"));
    ASSERT_TRUE(osgDB::writeNodeFile(*far, folder + "/far.osgt"));
    open(top.get());
    osg::Group* parent = c.paged ? static_cast<osg::Group*>(paged.get()) : proxy.get();
    const std::string file = folder + "/scene.osgt";
    std::string completeCopy;
    ASSERT_TRUE(document->save(file.c_str(), completeCopy));
    const std::string unedited = contents(file);

    osg::ref_ptr<osg::Node> added = c.moved ? static_cast<osg::Node*>(own.get()) : named(new osg::Group, "added");
    SceneEdits edits(*document);
    if (c.moved)
      edits.moveChild(added.get(), top.get(), parent);
    else
      edits.addImported(parent, added.get());
    ASSERT_EQ(parent->getChildIndex(added.get()), 1u);
    ASSERT_TRUE(document->save(file.c_str(), completeCopy));
    EXPECT_EQ(parent->getChildIndex(added.get()), 1u) << "the save left the document in another order";

    osg::ref_ptr<osgDB::Options> options = new osgDB::Options;
    options->setDatabasePath(folder);
    osg::ref_ptr<osg::Node> read = osgDB::readNodeFile(file, options.get());
    const osg::Group* readParent = childNamed(read.get(), parent->getName());
    ASSERT_NE(readParent, nullptr);
    if (c.paged) {
      // The pager asks for the file of the first level without a child.
      const osg::PagedLOD& readPaged = static_cast<const osg::PagedLOD&>(*readParent);
      EXPECT_EQ(childNames(readPaged), std::vector<std::string>{added->getName()});
      ASSERT_LT(readPaged.getNumChildren(), readPaged.getNumFileNames());
      EXPECT_EQ(readPaged.getFileName(readPaged.getNumChildren()), "far.osgt");
      EXPECT_EQ(readPaged.getRangeList()[readPaged.getNumChildren()], osg::LOD::MinMaxPair(0, 1e7));
    } else {
      EXPECT_EQ(childNames(*readParent), (std::vector<std::string>{added->getName(), "tile"}));
    }

    document->getHistory().undo();
    ASSERT_TRUE(document->save(file.c_str(), completeCopy));
    EXPECT_TRUE(contents(file) == unedited) << "the undone edit saves another scene than the one saved before it";
    removeFolder();
  }
}
