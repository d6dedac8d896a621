// The particle headers come ahead of the toolkit's (see ParticleScene.h).
#include "ParticleScene.h"

#include <cstdlib>
#include <osgDB/ReadFile>
#include <sys/stat.h>

#include "document/FormatLoss.h"
#include "FileContents.h"
#include "ModalResponder.h"
#include "SampleScenes.h"
#include "TextLines.h"
#include "ViewerWindowProbe.h"
#include "WindowFixture.h"
#include "editing/SceneEdits.h"

using namespace FX;

namespace {

const char* const LOSS_CAPTION = "Format Cannot Hold the Scene";
const char* const SHAPE_BECOMES_GEOMETRY = "1 shape drawable (osg::ShapeDrawable) would become osg::Geometry";

const ModalResponder::Action cancel = ModalResponder::press(FXDialogBox::ID_CANCEL);
const ModalResponder::Action yes = ModalResponder::press(FXMessageBox::ID_CLICKED_YES);
const ModalResponder::Action no = ModalResponder::press(FXMessageBox::ID_CLICKED_NO);
const ModalResponder::Action ok = ModalResponder::press(FXMessageBox::ID_CLICKED_OK);

}

class LossySave : public WindowFixture {
protected:
  std::string directory;
  std::string own;   // the document's own file, in the library's text format

  void SetUp() override {
    WindowFixture::SetUp();
    directory = testHome() + "/lossy-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_EQ(mkdir(directory.c_str(), 0755), 0);
    own = path("scene.osgt");
  }
  void TearDown() override {
    WindowFixture::TearDown();
    ASSERT_EQ(std::system(("rm -rf '" + directory + "'").c_str()), 0);
  }

  std::string path(const std::string& name) const { return directory + "/" + name; }

  void command(FXSelector id) { window->handle(window, FXSEL(SEL_COMMAND, id), NULL); }

  // A box (a shape drawable, which some formats turn into a geometry) as
  // the document of a file, with an unsaved rename.
  void openShapeScene(const std::string& file, const std::string& name = "renamed") {
    osg::ref_ptr<osg::Group> root = new osg::Group;
    root->addChild(makeBoxScene().get());
    window->getDocument()->newScene(root.get(), file.c_str());
    SceneEdits(*window->getDocument()).rename(root.get(), name);
  }

  std::string status() const {
    return ViewerWindowProbe::statusBar(window)->getStatusLine()->getNormalText().text();
  }

  std::string nameIn(const std::string& file) const {
    osg::ref_ptr<osg::Node> back = osgDB::readRefNodeFile(file);
    return back.valid() ? back->getName() : "(unreadable)";
  }
};

// No brings the dialog back, so that another format can be chosen.
TEST_F(LossySave, SaveAsAFormatThatLosesPartOfTheSceneNamesTheLossAndNoWritesNothing) {
  openShapeScene(own);
  ModalResponder responder({ModalResponder::chooseFile(path("copy.ive")), no, cancel});
  EXPECT_FALSE(window->saveSceneAs());
  ASSERT_EQ(responder.answered(), 3u);
  EXPECT_EQ(responder.titles[1], LOSS_CAPTION);
  EXPECT_TRUE(contains(responder.texts[1], "The format of [" + path("copy.ive") + "] cannot hold the whole scene"))
      << responder.texts[1];
  EXPECT_TRUE(contains(responder.texts[1], SHAPE_BECOMES_GEOMETRY)) << responder.texts[1];
  EXPECT_EQ(responder.titles[2], "Save Scene Data");
  EXPECT_FALSE(exists(path("copy.ive")));
  EXPECT_EQ(window->getDocument()->getFilename(), FXString(own.c_str()));
  EXPECT_TRUE(window->getDocument()->isModified());
}

// A lossy copy is an export: the document stays its own file with its
// change mark, and Save writes the whole scene there without a question.
// The recent files, which reopen scenes, do not list the export.
TEST_F(LossySave, AnAcceptedLossIsAnExportAndSaveKeepsWritingTheDocumentsOwnFile) {
  openShapeScene(own);
  ModalResponder exporting({ModalResponder::chooseFile(path("copy.stl")), yes});
  EXPECT_TRUE(window->saveSceneAs());
  ASSERT_EQ(exporting.answered(), 2u);
  EXPECT_EQ(exporting.titles[1], LOSS_CAPTION);
  EXPECT_TRUE(exists(path("copy.stl")));
  EXPECT_EQ(window->getDocument()->getFilename(), FXString(own.c_str()));
  EXPECT_TRUE(window->getDocument()->isModified());
  EXPECT_TRUE(contains(status(), "Exported " + path("copy.stl"))) << status();
  for (FXint n = 1; n <= 10; ++n) EXPECT_NE(window->getRecentFiles().getFile(n), FXString(path("copy.stl").c_str())) << n;

  ModalResponder saving(ok);  // a question here would be a fault; it would be answered and seen
  command(ViewerWindow::ID_SAVE);
  EXPECT_EQ(saving.answered(), 0u);
  EXPECT_FALSE(window->getDocument()->isModified());
  EXPECT_EQ(nameIn(own), "renamed");
  EXPECT_EQ(status(), "Saved " + own);
}

// The changes are still in no file that holds them whole: the open that
// asked for them to be saved first does not go on.
TEST_F(LossySave, AnExportAskedForBeforeAnOpenLeavesTheChangesUnsavedAndTheOpenUndone) {
  openShapeScene(own);
  ModalResponder responder({yes, ModalResponder::chooseFile(path("copy.stl")), yes}, 5000);
  command(ViewerWindow::ID_OPEN);
  ASSERT_EQ(responder.answered(), 3u);
  EXPECT_EQ(responder.titles[0], "Save Changes");
  EXPECT_EQ(responder.titles[2], LOSS_CAPTION);
  EXPECT_TRUE(exists(path("copy.stl")));
  EXPECT_FALSE(responder.forced);
  EXPECT_TRUE(window->getDocument()->isModified());
  EXPECT_EQ(window->getDocument()->getFilename(), FXString(own.c_str()));
}

// A document whose own file cannot hold it is asked about at every Save.
TEST_F(LossySave, SaveToADocumentsOwnLossyFileAsksEveryTime) {
  const std::string ownIve = path("scene.ive");
  openShapeScene(ownIve);
  ModalResponder declined(no);
  command(ViewerWindow::ID_SAVE);
  ASSERT_EQ(declined.answered(), 1u);
  EXPECT_EQ(declined.titles[0], LOSS_CAPTION);
  EXPECT_TRUE(contains(declined.texts[0], SHAPE_BECOMES_GEOMETRY));
  EXPECT_FALSE(exists(ownIve));
  EXPECT_TRUE(window->getDocument()->isModified());

  ModalResponder accepted(yes);
  command(ViewerWindow::ID_SAVE);
  ASSERT_EQ(accepted.answered(), 1u);
  EXPECT_EQ(nameIn(ownIve), "renamed");
  EXPECT_FALSE(window->getDocument()->isModified());

  SceneEdits(*window->getDocument()).rename(window->getDocument()->getRoot(), "again");
  ModalResponder again(no);
  command(ViewerWindow::ID_SAVE);
  EXPECT_EQ(again.answered(), 1u);
  EXPECT_EQ(nameIn(ownIve), "renamed");
}

TEST_F(LossySave, AFailedWriteSaysWhatTheWriterFailedOnAndWhichFormatsAreWritten) {
  struct Case {
    std::string name;
    std::string target;
    std::vector<std::string> said;
  };
  const std::vector<Case> cases = {
      {"a writer that refuses particles",
       path("particles.ive"),
       {"\nThe writer reported:\n- Unknown node in DataOutputStream::writeNode(..), className()=ModularEmitter\n"}},
      {"no writer for the extension",
       path("weird.xyz"),
       {"\nThe editor writes scenes as .osg, .osga, .osgt, .osgb, .osgx, .ive, .obj and .stl.  \n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->getDocument()->newScene(makeParticleScene().root.get(), own.c_str());
    changeDocument();
    ModalResponder responder({ModalResponder::chooseFile(c.target), ok});
    EXPECT_TRUE(window->saveSceneAs());
    ASSERT_EQ(responder.answered(), 2u);
    EXPECT_EQ(responder.titles[1], "Save Error");
    for (const std::string& part : c.said) EXPECT_TRUE(contains(responder.texts[1], part)) << responder.texts[1];
    EXPECT_FALSE(contains(responder.texts[1], "Error writing file")) << responder.texts[1];
    EXPECT_FALSE(exists(c.target));
    EXPECT_EQ(window->getDocument()->getFilename(), FXString(own.c_str()));
  }
}

// The editor's own reading (in a process of its own, through the library's
// binary stream) must leave nothing in the scene that the library's
// formats would not keep: an ordinary save asks nothing.
TEST_F(LossySave, TheSampleScenesAsTheEditorReadsThemSaveInTheLibrarysFormatsWithoutAQuestion) {
  if (sharedScene("cow.osg").empty()) GTEST_SKIP() << "the shared sample scenes are missing";
  for (const char* name : {"cow.osg", "glider.osg", "robot.osg", "spaceship.osgt"}) {
    const std::string file = sharedScene(name);
    if (file.empty()) continue;
    ASSERT_TRUE(window->loadScene(file.c_str())) << name;
    // the library's serializers leave out a particle system's render state
    const bool particles = std::string(name) == "spaceship.osgt";
    for (const char* extension : {"osg", "osga", "osgt", "osgb", "osgx"}) {
      SCOPED_TRACE(std::string(name) + " as ." + extension);
      const FormatLoss loss = FormatLoss::ofSaving(*window->getDocument()->getRoot(), path("copy.") + extension);
      const bool serializer = std::string(extension) != "osg" && std::string(extension) != "osga";
      EXPECT_EQ(loss.none(), !(particles && serializer));
    }
  }
}
