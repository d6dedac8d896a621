/*
 * Drives the editor's main window and checks what it alone tells a user: the load report and
 * warnings button on the status bar, and the folder each file dialog starts in. A modal dialog
 * holds up the call that raised it, so a test builds its ModalResponder, with the actions in the
 * order the dialogs come, before it makes that call; an action notes what it needs and then closes
 * its dialog. The tests share the fixture's window and a directory named after the running test,
 * which is made after the base SetUp and removed after the base TearDown.
 */
#include <cstdlib>
#include <osg/Geode>
#include <osg/Group>
#include <sys/stat.h>
#include <vector>

#include "FileContents.h"
#include "ModalResponder.h"
#include "SampleScenes.h"
#include "ViewerWindowProbe.h"
#include "WindowFixture.h"
#include "window/PictureSizeDialog.h"
#include "window/WarningsButton.h"

using namespace FX;

namespace {

// A scene whose three textures name files that are not there: the reader
// warns once for each.
const char* const THREE_MISSING_TEXTURES =
    "Group {\n"
    "  Geode { StateSet { textureUnit 0 { GL_TEXTURE_2D ON Texture2D { file \"no-such-oak.png\" } } } }\n"
    "  Geode { StateSet { textureUnit 0 { GL_TEXTURE_2D ON Texture2D { file \"no-such-pine.png\" } } } }\n"
    "  Geode { StateSet { textureUnit 0 { GL_TEXTURE_2D ON Texture2D { file \"no-such-elm.png\" } } } }\n"
    "}\n";

// Notes where a file dialog started, then cancels it.
ModalResponder::Action notingDirectory(std::string& directory) {
  // The string is captured by reference, so it must outlive the responder that holds this action.
  // A window of another kind is reported but still cancelled, because a modal window left open
  // would keep the call under test from returning.
  return [&directory](FXTopWindow* window) {
    FXFileDialog* dialog = dynamic_cast<FXFileDialog*>(window);
    if (dialog)
      directory = dialog->getDirectory().text();
    else
      ADD_FAILURE() << "expected a file dialog, got \"" << window->getTitle().text() << "\"";
    window->handle(window, FXSEL(SEL_COMMAND, FXDialogBox::ID_CANCEL), NULL);
  };
}

// Takes the picture size the question offers.
ModalResponder::Action acceptingTheSize() {
  return [](FXTopWindow* window) {
    if (!dynamic_cast<PictureSizeDialog*>(window))
      ADD_FAILURE() << "expected the size question, got \"" << window->getTitle().text() << "\"";
    window->handle(window, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), NULL);
  };
}

}

// What a user started from the desktop, without a terminal, learns in the
// window alone.
class DesktopMessages : public WindowFixture {
protected:
  std::string directory;

  void SetUp() override {
    WindowFixture::SetUp();
    // The test's name keeps the tests apart. mkdir fails on a directory that already exists, so
    // files left by an earlier run cannot slip into this one.
    directory = testHome() + "/desktop-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_EQ(mkdir(directory.c_str(), 0755), 0);
  }

  void TearDown() override {
    WindowFixture::TearDown();
    ASSERT_EQ(std::system(("rm -rf '" + directory + "'").c_str()), 0);
  }

  WarningsButton* warningsButton() const {
    return dynamic_cast<WarningsButton*>(
        findChild(ViewerWindowProbe::statusBar(window), FXMETACLASS(WarningsButton)));
  }

  std::string statusText() const {
    return ViewerWindowProbe::statusBar(window)->getStatusLine()->getNormalText().text();
  }
};

// The status line names the first warning and counts the rest; the
// button beside it lists every one of them, and goes away with a load
// that brings none.
TEST_F(DesktopMessages, EveryWarningOfTheLastLoadIsListedInTheWindow) {
  const std::string forest = directory + "/forest.osg";
  putFile(forest, THREE_MISSING_TEXTURES);
  ASSERT_TRUE(window->loadScene(forest.c_str()));
  const std::string report = statusText();
  EXPECT_NE(report.find("(warning: "), std::string::npos) << report;
  // Three missing textures give three warnings: the line quotes the first, which leaves 3 - 1 = 2
  // to count.
  EXPECT_NE(report.find(", and 2 more)"), std::string::npos) << report;
  EXPECT_EQ(report.find("terminal"), std::string::npos) << report;

  WarningsButton* button = warningsButton();
  ASSERT_NE(button, nullptr);
  // The button's visibility and width are settled by the toolkit's event loop, so they are read
  // only after it has caught up.
  ASSERT_TRUE(catchUp());
  EXPECT_TRUE(button->shown());
  EXPECT_GT(button->getWidth(), 1) << "the button has a place on the status bar";
  std::string listed;
  // The list is copied while the box is still up, since its text widget belongs to the dialog.
  ModalResponder responder([&listed](FXTopWindow* dialog) {
    FXText* text = dynamic_cast<FXText*>(findChild(dialog, FXMETACLASS(FXText)));
    if (text) listed = text->getText().text();
    dialog->handle(dialog, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), NULL);
  });
  button->handle(button, FXSEL(SEL_COMMAND, WarningsButton::ID_SHOW_ALL), NULL);
  ASSERT_EQ(responder.answered(), 1u);
  EXPECT_EQ(responder.titles[0], "Load Warnings");
  EXPECT_NE(responder.texts[0].find("Reading forest.osg gave 3 warnings:"), std::string::npos) << responder.texts[0];
  for (const char* file : {"no-such-oak.png", "no-such-pine.png", "no-such-elm.png"}) {
    SCOPED_TRACE(file);
    EXPECT_NE(listed.find(file), std::string::npos) << listed;
  }

  osg::ref_ptr<osg::Group> plain = new osg::Group;
  plain->addChild(new osg::Geode);
  const std::string quiet = writeScene(*plain, directory, "quiet.osg");
  ASSERT_TRUE(window->loadScene(quiet.c_str()));
  ASSERT_TRUE(catchUp());
  // The button is the same object as before the second load, so this shows that the warnings of
  // the first load no longer keep it visible.
  EXPECT_FALSE(button->shown());
}

// Open and Export Image start beside the scene when it has a file; a
// scene without one has only the folder last opened from.
TEST_F(DesktopMessages, FileDialogsStartInTheScenesFolder) {
  const std::string sceneFolder = directory + "/scenes", lastOpened = directory + "/opened";
  ASSERT_EQ(mkdir(sceneFolder.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(lastOpened.c_str(), 0755), 0);
  // This folder differs from the scene's, so the directory a dialog reports tells which of the two
  // it was started from.
  ViewerWindowProbe::setLoadScenePath(window, lastOpened.c_str());
  const struct {
    const char* name;
    std::function<void()> run;
    bool asksSizeFirst;
  } dialogs[] = {
      {"Open", [this] { window->openScene(); }, false},
      {"Export Image", [this] { window->exportImageAs(); }, true},
  };
  const auto expectEveryDialogStartsIn = [&dialogs](const std::string& folder) {
    for (const auto& dialog : dialogs) {
      SCOPED_TRACE(dialog.name);
      std::string started;
      {
        std::vector<ModalResponder::Action> answers;
        if (dialog.asksSizeFirst) answers.push_back(acceptingTheSize());
        answers.push_back(notingDirectory(started));
        ModalResponder responder(answers);
        dialog.run();
        // A failed ASSERT returns from the lambda alone, so the test's remaining lines still run.
        // One answer is expected for Open, two for Export Image, where the size question comes
        // first.
        ASSERT_EQ(responder.answered(), answers.size());
      }
      EXPECT_EQ(started, folder);
    }
  };
  {
    SCOPED_TRACE("a scene without a file");
    expectEveryDialogStartsIn(lastOpened);
  }

  osg::ref_ptr<osg::Group> group = new osg::Group;
  group->addChild(new osg::Geode);
  const std::string scene = writeScene(*group, sceneFolder, "beside.osg");
  ASSERT_TRUE(window->loadScene(scene.c_str()));
  expectEveryDialogStartsIn(sceneFolder);
  // loadScene called directly leaves the remembered folder alone, although the dialogs now start
  // beside the scene.
  EXPECT_EQ(window->getLoadScenePath(), FXString(lastOpened.c_str())) << "a load from the command line";
}
