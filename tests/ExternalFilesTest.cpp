#include <cstdlib>
#include <osg/MatrixTransform>
#include <osg/PagedLOD>
#include <osg/ProxyNode>
#include <osgDB/DatabasePager>
#include <osgDB/ReadFile>
#include <osgViewer/View>
#include <sys/stat.h>
#include <unistd.h>

#include "FileContents.h"
#include "ModalResponder.h"
#include "PanelsProbe.h"
#include "SampleScenes.h"
#include "TestApp.h"
#include "ViewerWindowProbe.h"
#include "WindowFixture.h"
#include "editing/SceneEdits.h"
#include "tree/SceneTree.h"

using namespace FX;

namespace {

std::string typeOf(const FXFoldingItem* row) {
  return row->getText().after('\t').text();
}

osg::ref_ptr<osg::Geode> namedBox(const std::string& name, float size) {
  osg::ref_ptr<osg::Geode> box = makeBoxScene(size);
  box->setName(name);
  return box;
}

const char* const EXTERNAL_EDITS_CAPTION = "Edits in Other Files";

const ModalResponder::Action yes = ModalResponder::press(FXMessageBox::ID_CLICKED_YES);
const ModalResponder::Action no = ModalResponder::press(FXMessageBox::ID_CLICKED_NO);
const ModalResponder::Action cancel = ModalResponder::press(FXMessageBox::ID_CLICKED_CANCEL);
const ModalResponder::Action ok = ModalResponder::press(FXMessageBox::ID_CLICKED_OK);

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}

// A scene that names two files beside it: a ProxyNode that loads one as it
// is read, and a PagedLOD whose file the views' pager loads once the
// camera is in its range. The editor runs in another folder.
class ExternalFiles : public WindowFixture {
protected:
  std::string folder, elsewhere, scene, started;
  osg::ref_ptr<osg::ProxyNode> proxy;
  osg::ref_ptr<osg::PagedLOD> paged;

  void SetUp() override {
    WindowFixture::SetUp();
    char made[] = "/tmp/external-files-XXXXXX";
    ASSERT_NE(mkdtemp(made), nullptr);
    folder = made;
    char other[] = "/tmp/external-elsewhere-XXXXXX";
    ASSERT_NE(mkdtemp(other), nullptr);
    elsewhere = other;
    ASSERT_FALSE(writeScene(*namedBox("proxied box", 1), folder, "proxied.osg").empty());
    // The paged file names one more, paged in in turn.
    ASSERT_FALSE(writeScene(*namedBox("inner box", 0.25f), folder, "inner.osg").empty());
    osg::ref_ptr<osg::Group> pagedGroup = new osg::Group;
    pagedGroup->setName("paged group");
    pagedGroup->addChild(namedBox("paged box", 0.5f).get());
    osg::ref_ptr<osg::PagedLOD> inner = new osg::PagedLOD;
    inner->setName("inner");
    inner->setFileName(0, "inner.osg");
    inner->setRange(0, 0, 1e7);
    inner->setCenterMode(osg::LOD::USER_DEFINED_CENTER);
    inner->setRadius(1);
    pagedGroup->addChild(inner.get());
    ASSERT_FALSE(writeScene(*pagedGroup, folder, "paged.osg").empty());
    osg::ref_ptr<osg::Group> top = new osg::Group;
    top->setName("top");
    osg::ref_ptr<osg::ProxyNode> proxyNode = new osg::ProxyNode;
    proxyNode->setName("proxy");
    proxyNode->setFileName(0, "proxied.osg");
    top->addChild(proxyNode.get());
    osg::ref_ptr<osg::PagedLOD> pagedNode = new osg::PagedLOD;
    pagedNode->setName("paged");
    pagedNode->setFileName(0, "paged.osg");
    pagedNode->setRange(0, 0, 1e7);
    pagedNode->setCenterMode(osg::LOD::USER_DEFINED_CENTER);
    pagedNode->setRadius(1);
    osg::ref_ptr<osg::MatrixTransform> aside = new osg::MatrixTransform(osg::Matrix::translate(3, 0, 0));
    aside->setName("aside");
    aside->addChild(pagedNode.get());
    top->addChild(aside.get());
    // Written before the file it names exists would load nothing.
    scene = writeScene(*top, folder, "scene.osg");
    ASSERT_FALSE(scene.empty());
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    started = here;
    ASSERT_EQ(chdir(elsewhere.c_str()), 0);
    ASSERT_TRUE(window->loadScene(scene.c_str())) << window->getDocument()->getLoadError().text();
    osg::Group* root = window->getDocument()->getRoot()->asGroup();
    ASSERT_TRUE(root && root->getNumChildren() == 2);
    proxy = dynamic_cast<osg::ProxyNode*>(root->getChild(0));
    paged = dynamic_cast<osg::PagedLOD*>(root->getChild(1)->asGroup()->getChild(0));
    ASSERT_TRUE(proxy.valid() && paged.valid());
  }

  void TearDown() override {
    proxy = NULL;
    paged = NULL;
    WindowFixture::TearDown();
    EXPECT_EQ(chdir(started.c_str()), 0);
    EXPECT_EQ(std::system(("rm -rf '" + folder + "' '" + elsewhere + "'").c_str()), 0);
  }

  SceneTree* tree() const { return window->getSceneTree(); }

  osgDB::DatabasePager* pager() const { return canvas()->getView(0)->getDatabasePager(); }

  ::testing::AssertionResult pagedIn() {
    return runUntil("the pager to load the PagedLOD's file", [&] {
      canvas()->requestFrame();
      return paged->getNumChildren() == 1;
    }, 10000);
  }

  FXFoldingItem* rowOf(const osg::Object* object) const { return tree()->rowShowing(object); }

  std::string at(const std::string& name) const { return folder + "/" + name; }

  void save() { window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_SAVE), NULL); }

  void rename(osg::Object* object, const std::string& name) {
    SceneEdits(*window->getDocument()).rename(object, name);
  }

  // The name of the first child of the first loader in a file, as the
  // library reads it (the loader's files with it), or of the file's top.
  static std::string nameIn(const std::string& file, bool belowLoader) {
    osg::ref_ptr<osg::Node> back = osgDB::readRefNodeFile(file);
    if (!back.valid()) return "(unreadable)";
    if (!belowLoader) return back->getName();
    osg::Group* loader = back->asGroup() ? back->asGroup()->getChild(0)->asGroup() : nullptr;
    return loader && loader->getNumChildren() != 0 ? loader->getChild(0)->getName() : "(nothing loaded)";
  }

  std::string savedAs(const std::string& name) {
    const std::string file = folder + "/" + name;
    std::string completeCopy;
    return window->getDocument()->save(file.c_str(), completeCopy) ? contents(file) : "";
  }
};

// The children the reader loaded for the ProxyNode come with the scene,
// and the PagedLOD's file is paged in from the scene's folder, not from
// where the editor was started.
TEST_F(ExternalFiles, WhatTheSceneNamesShowsWhereverTheEditorRuns) {
  ASSERT_EQ(proxy->getNumChildren(), 1u) << "the ProxyNode came without what the reader loaded for it";
  EXPECT_EQ(proxy->getChild(0)->getName(), "proxied box");
  EXPECT_EQ(proxy->getFileName(0), "proxied.osg");
  EXPECT_EQ(proxy->getUserDataContainer(), nullptr) << "what carried the file names was left behind";
  EXPECT_EQ(paged->getDatabasePath(), "") << "the reader's folder would be saved into the file";
  ASSERT_TRUE(pagedIn());
  EXPECT_EQ(paged->getChild(0)->getName(), "paged group");
  EXPECT_FALSE(window->getDocument()->isModified()) << "paging is no edit of the user's";

  // The tree tells which rows load files, and follows what the pager brought.
  ASSERT_NE(rowOf(proxy.get()), nullptr);
  EXPECT_EQ(typeOf(rowOf(proxy.get())), "osg::ProxyNode (proxied.osg)");
  EXPECT_EQ(typeOf(rowOf(paged.get())), "osg::PagedLOD (paged.osg)");
  ASSERT_TRUE(runUntil("a row for the paged child", [&] { return rowOf(paged->getChild(0)) != nullptr; }));
  EXPECT_EQ(rowOf(paged->getChild(0))->getParent(), rowOf(paged.get()));
}

// A save writes the file names, as the library does, and none of what was
// loaded from them.
TEST_F(ExternalFiles, ASaveWritesTheFileNamesAndNotWhatWasLoadedFromThem) {
  ASSERT_TRUE(pagedIn());
  for (const char* name : {"saved.osg", "saved.osgt"}) {
    SCOPED_TRACE(name);
    const std::string text = savedAs(name);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find("proxied.osg"), std::string::npos);
    EXPECT_NE(text.find("paged.osg"), std::string::npos);
    EXPECT_EQ(text.find("proxied box"), std::string::npos) << text;
    EXPECT_EQ(text.find("paged group"), std::string::npos) << text;
    EXPECT_EQ(text.find(folder), std::string::npos) << "the folder went into the file";
  }
  // Opened again, from elsewhere, it shows the same.
  ASSERT_TRUE(window->loadScene((folder + "/saved.osgt").c_str()));
  osg::Group* root = window->getDocument()->getRoot()->asGroup();
  ASSERT_EQ(root->getChild(0)->asGroup()->getNumChildren(), 1u);
  EXPECT_EQ(root->getChild(0)->asGroup()->getChild(0)->getName(), "proxied box");
}

// The pager takes away a child that has been out of range for a while. Its
// rows go with it, and a selection on or below it goes to the PagedLOD's
// row: the rows hold no reference, and the panels showed what they held.
TEST_F(ExternalFiles, ASelectionBelowAPagedChildThatExpiresGoesToItsPagedLOD) {
  ASSERT_TRUE(pagedIn());
  ASSERT_TRUE(runUntil("a row for the paged child", [&] { return rowOf(paged->getChild(0)) != nullptr; }));
  FXFoldingItem* childRow = rowOf(paged->getChild(0));
  tree()->expandTree(childRow);
  ASSERT_NE(childRow->getFirst(), nullptr);
  tree()->selectRow(childRow->getFirst());  // the paged box
  osg::observer_ptr<osg::Node> child = paged->getChild(0);
  pager()->setTargetMaximumNumberOfPageLOD(0);
  paged->setRange(0, 1e6, 1e7);  // out of range of every camera here
  ASSERT_TRUE(runUntil("the pager to let the child go", [&] {
    canvas()->requestFrame();
    return paged->getNumChildren() == 0;
  }, 10000));
  ASSERT_TRUE(runUntil("the child's rows to go", [&] { return rowOf(paged.get())->getFirst() == nullptr; }));
  EXPECT_EQ(tree()->getSelectedItem(), rowOf(paged.get()));
  EXPECT_EQ(PanelsProbe::nodeNameField(window)->getText(), "paged");
  EXPECT_TRUE(runUntil("the child to be let go", [&] { return !child.valid(); }, 5000));
  EXPECT_FALSE(window->getDocument()->isModified());

  // In range again, it comes back with a row.
  paged->setRange(0, 0, 1e7);
  ASSERT_TRUE(pagedIn());
  EXPECT_TRUE(runUntil("a row for the child back", [&] { return rowOf(paged->getChild(0)) != nullptr; }));
}

// A PagedLOD inside a paged child goes with it, and so do the rows of what
// it paged in: a selection down there goes to the outer PagedLOD's row.
TEST_F(ExternalFiles, ASelectionBelowNestedPagedChildrenGoesToTheNearestRowLeft) {
  ASSERT_TRUE(pagedIn());
  osg::PagedLOD* inner = dynamic_cast<osg::PagedLOD*>(paged->getChild(0)->asGroup()->getChild(1));
  ASSERT_NE(inner, nullptr);
  ASSERT_TRUE(runUntil("the inner file to be paged in", [&] {
    canvas()->requestFrame();
    return inner->getNumChildren() == 1;
  }, 10000));
  ASSERT_TRUE(runUntil("a row for the paged child", [&] { return rowOf(paged->getChild(0)) != nullptr; }));
  FXFoldingItem* innerRow = tree()->rowOnPath({window->getDocument()->getRoot(), paged->getParent(0), paged.get(),
                                                paged->getChild(0), inner});
  ASSERT_NE(innerRow, nullptr);
  tree()->expandTree(innerRow);
  ASSERT_TRUE(runUntil("a row for the inner child", [&] { return innerRow->getFirst() != nullptr; }));
  tree()->selectRow(innerRow->getFirst());
  EXPECT_EQ(PanelsProbe::nodeNameField(window)->getText(), "inner box");
  osg::observer_ptr<osg::Node> innerBox = inner->getChild(0);

  pager()->setTargetMaximumNumberOfPageLOD(0);
  paged->setRange(0, 1e6, 1e7);
  ASSERT_TRUE(runUntil("the pager to let the outer child go", [&] {
    canvas()->requestFrame();
    return paged->getNumChildren() == 0;
  }, 10000));
  ASSERT_TRUE(runUntil("the selection to leave the rows that went", [&] {
    return tree()->getSelectedItem() == rowOf(paged.get());
  }));
  EXPECT_EQ(rowOf(paged.get())->getFirst(), nullptr);
  EXPECT_EQ(PanelsProbe::nodeNameField(window)->getText(), "paged");
  EXPECT_TRUE(runUntil("the inner box to be let go", [&] { return !innerBox.valid(); }, 5000));
}

// Edits outside the loaded children, and the paging and drawing of the
// views, leave the loaded files as they were read: a save asks nothing.
TEST_F(ExternalFiles, ASaveAfterEditsOutsideTheLoadedChildrenAsksNothing) {
  ASSERT_TRUE(pagedIn());
  renderSomeFrames();
  const std::string proxied = contents(at("proxied.osg"));
  rename(window->getDocument()->getRoot(), "renamed top");
  ModalResponder responder(ok);  // a question would be answered, and seen
  save();
  EXPECT_EQ(responder.answered(), 0u) << (responder.answered() ? responder.titles[0] : "");
  EXPECT_FALSE(window->getDocument()->isModified());
  EXPECT_EQ(nameIn(scene, false), "renamed top");
  EXPECT_EQ(contents(at("proxied.osg")), proxied);
}

// Yes writes each edited file beside the scene's, and the next save has
// nothing more to ask of them.
TEST_F(ExternalFiles, AnEditInsideALoadedFileIsAskedAboutAndYesWritesThatFileToo) {
  ASSERT_TRUE(pagedIn());
  rename(proxy->getChild(0), "renamed box");
  rename(paged->getChild(0), "renamed group");
  ModalResponder responder(yes);
  save();
  ASSERT_EQ(responder.answered(), 1u);
  EXPECT_EQ(responder.titles[0], EXTERNAL_EDITS_CAPTION);
  EXPECT_TRUE(contains(responder.texts[0], "- " + at("proxied.osg"))) << responder.texts[0];
  EXPECT_TRUE(contains(responder.texts[0], "- " + at("paged.osg"))) << responder.texts[0];
  EXPECT_FALSE(window->getDocument()->isModified());
  EXPECT_EQ(ViewerWindowProbe::statusBar(window)->getStatusLine()->getNormalText().text(),
            "Saved " + scene + ", and the edited files it loads: " + at("proxied.osg") + ", " + at("paged.osg"));
  EXPECT_EQ(nameIn(at("proxied.osg"), false), "renamed box");
  EXPECT_EQ(nameIn(at("paged.osg"), false), "renamed group");
  EXPECT_EQ(nameIn(scene, true), "renamed box") << "the scene does not load the edit";

  rename(window->getDocument()->getRoot(), "renamed top");
  ModalResponder again(ok);
  save();
  EXPECT_EQ(again.answered(), 0u);
}

// No saves the scene's own file and leaves the loaded files to the byte;
// the edits are still in no file, so the document keeps its change mark
// and the next save asks again, until an undo brings back what the file
// holds.
TEST_F(ExternalFiles, NoSavesWithoutTheLoadedFilesAndAsksAgainUntilTheEditIsUndone) {
  const std::string proxied = contents(at("proxied.osg"));
  rename(proxy->getChild(0), "renamed box");
  rename(window->getDocument()->getRoot(), "renamed top");
  ModalResponder declined(no);
  save();
  ASSERT_EQ(declined.answered(), 1u);
  EXPECT_EQ(declined.titles[0], EXTERNAL_EDITS_CAPTION);
  EXPECT_FALSE(contains(declined.texts[0], "paged.osg")) << declined.texts[0];
  EXPECT_TRUE(window->getDocument()->isModified()) << "the edit in the loaded file is in no file";
  EXPECT_EQ(ViewerWindowProbe::statusBar(window)->getStatusLine()->getNormalText().text(),
            "Saved " + scene + ", without the edits in the file it loads: " + at("proxied.osg"));
  EXPECT_EQ(nameIn(scene, false), "renamed top");
  EXPECT_EQ(contents(at("proxied.osg")), proxied);

  rename(window->getDocument()->getRoot(), "top again");
  ModalResponder asked(no);
  save();
  EXPECT_EQ(asked.answered(), 1u);

  window->getDocument()->getHistory().undo();  // the top's second name
  window->getDocument()->getHistory().undo();  // its first
  window->getDocument()->getHistory().undo();  // the box's
  ASSERT_EQ(proxy->getChild(0)->getName(), "proxied box");
  ModalResponder undone(ok);
  save();
  EXPECT_EQ(undone.answered(), 0u);
  EXPECT_FALSE(window->getDocument()->isModified());
  EXPECT_EQ(nameIn(scene, false), "top");
  EXPECT_EQ(contents(at("proxied.osg")), proxied);
}

// Cancel writes nothing at all, and so does a loaded file that cannot be
// written: the save fails with its reason before the scene's file.
TEST_F(ExternalFiles, CancelOrALoadedFileThatCannotBeWrittenLeavesEveryFileAsItWas) {
  const std::string sceneBytes = contents(scene);
  const std::string proxied = contents(at("proxied.osg"));
  rename(proxy->getChild(0), "renamed box");
  rename(window->getDocument()->getRoot(), "renamed top");
  ModalResponder cancelled(cancel);
  save();
  ASSERT_EQ(cancelled.answered(), 1u);
  EXPECT_TRUE(window->getDocument()->isModified());
  EXPECT_EQ(contents(scene), sceneBytes);
  EXPECT_EQ(contents(at("proxied.osg")), proxied);

  // A folder where the file was: no writer replaces it.
  ASSERT_EQ(unlink(at("proxied.osg").c_str()), 0);
  ASSERT_EQ(mkdir(at("proxied.osg").c_str(), 0755), 0);
  ModalResponder failed({yes, ok});
  save();
  ASSERT_EQ(failed.answered(), 2u);
  EXPECT_EQ(failed.titles[1], "Save Error");
  EXPECT_TRUE(contains(failed.texts[1], "[" + at("proxied.osg") + "]")) << failed.texts[1];
  EXPECT_TRUE(window->getDocument()->isModified());
  EXPECT_EQ(contents(scene), sceneBytes);
}
