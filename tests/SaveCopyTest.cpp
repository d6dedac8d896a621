#include <cstdlib>
#include <osg/Group>
#include <osgDB/ReadFile>
#include <sys/stat.h>

#include "FileContents.h"
#include "ModalResponder.h"
#include "SampleScenes.h"
#include "ViewerWindowProbe.h"
#include "WindowFixture.h"
#include "document/DesktopRecentFiles.h"
#include "editing/SceneEdits.h"

using namespace FX;

namespace {

const ModalResponder::Action cancel = ModalResponder::press(FXDialogBox::ID_CANCEL);
const ModalResponder::Action yes = ModalResponder::press(FXMessageBox::ID_CLICKED_YES);
const ModalResponder::Action no = ModalResponder::press(FXMessageBox::ID_CLICKED_NO);

std::string nameIn(const std::string& file) {
  osg::ref_ptr<osg::Node> back = osgDB::readRefNodeFile(file);
  return back.valid() ? back->getName() : "(unreadable)";
}

}

class SaveCopy : public WindowFixture {
protected:
  std::string directory;
  std::string own;   // the document's own file, saved before the rename

  void SetUp() override {
    WindowFixture::SetUp();
    directory = testHome() + "/copy-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_EQ(mkdir(directory.c_str(), 0755), 0);
    own = path("scene.osgt");
    window->getRecentFiles().clear();
    osg::ref_ptr<osg::Group> root = new osg::Group;
    root->setName("saved");
    root->addChild(makeBoxScene().get());
    ASSERT_EQ(writeScene(*root, directory, "scene.osgt"), own);
    ASSERT_TRUE(window->loadScene(own.c_str()));
    SceneEdits(*window->getDocument()).rename(window->getDocument()->getRoot(), "renamed");
  }
  void TearDown() override {
    WindowFixture::TearDown();
    ASSERT_EQ(std::system(("rm -rf '" + directory + "'").c_str()), 0);
  }

  std::string path(const std::string& name) const { return directory + "/" + name; }

  void saveCopy() { window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_SAVE_COPY), NULL); }

  void expectDocumentAsItWas() {
    EXPECT_EQ(window->getDocument()->getFilename(), FXString(own.c_str()));
    EXPECT_TRUE(window->getDocument()->isModified());
    EXPECT_EQ(nameIn(own), "saved");
    EXPECT_EQ(window->getRecentFiles().getFile(1), own.c_str());
    EXPECT_EQ(window->getRecentFiles().getFile(2), "");
  }
};

// The copy holds the scene as the editor has it, changes and all; the user
// goes on with the document where it was: its file, its "*", its place at
// the top of the File menu. The desktop's file choosers see the copy.
TEST_F(SaveCopy, TheCopyHoldsTheEditedSceneAndTheDocumentStaysAsItWas) {
  const std::string copy = path("copy of scene");
  ModalResponder responder(ModalResponder::chooseFile(copy));
  saveCopy();
  ASSERT_EQ(responder.answered(), 1u);
  EXPECT_EQ(responder.titles[0], "Save a Copy");
  EXPECT_EQ(nameIn(copy + ".osg"), "renamed");
  expectDocumentAsItWas();
  EXPECT_EQ(window->getLoadScenePath(), FXSystem::getCurrentDirectory());
  const std::string shared = contents(testHome() + "/.local/share/recently-used.xbel");
  EXPECT_NE(shared.find(DesktopRecentFiles::fileUri(copy + ".osg")), std::string::npos) << shared;
  EXPECT_EQ(ViewerWindowProbe::statusBar(window)->getStatusLine()->getNormalText(), ("Saved a copy as " + copy + ".osg").c_str());
}

// The same questions as Save As: an existing file, then a format that
// cannot hold the scene; No brings the dialog back, and a cancel there
// writes nothing.
TEST_F(SaveCopy, TheCopyAsksWhatSaveAsAsksAndACancelWritesNothing) {
  const std::string existing = path("existing.osg");
  putFile(existing, "kept");
  ModalResponder refused({ModalResponder::chooseFile(existing), no, ModalResponder::chooseFile(path("copy.stl")), no, cancel});
  saveCopy();
  ASSERT_EQ(refused.answered(), 5u);
  EXPECT_EQ(refused.titles[1], "File Already Exists");
  EXPECT_EQ(refused.titles[3], "Format Cannot Hold the Scene");
  EXPECT_EQ(contents(existing), "kept");
  EXPECT_FALSE(exists(path("copy.stl")));
  expectDocumentAsItWas();

  ModalResponder accepted({ModalResponder::chooseFile(existing), yes});
  saveCopy();
  ASSERT_EQ(accepted.answered(), 2u);
  EXPECT_EQ(nameIn(existing), "renamed");
  expectDocumentAsItWas();
}
