#include <cstdio>
#include <osg/Group>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ModalResponder.h"
#include "SampleScenes.h"
#include "ViewerWindowProbe.h"
#include "WindowFixture.h"
#include "FileContents.h"
#include "document/DesktopRecentFiles.h"
#include "reading/UserFiles.h"

using namespace FX;

namespace {

typedef ViewerWindowProbe Probe;

// A small scene file in the test's home, whose top node has the name.
std::string sceneFile(const std::string& name) {
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  // The node name is stored in the scene, so a test can tell from the loaded root which file it
  // came from.
  scene->setName(name);
  return writeScene(*scene, testHome(), name + ".osg");
}

}

class RecentFiles : public WindowFixture {
protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // The list lives in the registry, which windows of the application share, so entries from
    // earlier use could shift the positions the tests count on.
    window->getRecentFiles().clear();
  }

  FXRecentFiles& recent() { return window->getRecentFiles(); }

  // The File menu's command of the n-th recent file (from 1).
  FXMenuCommand* recentCommand(FXint n) {
    for (FXWindow* child = Probe::fileMenu(window)->getFirst(); child; child = child->getNext()) {
      FXMenuCommand* command = dynamic_cast<FXMenuCommand*>(child);
      // Matching on target and selector, not on text, also finds a command that is hidden because
      // its slot is empty.
      if (command && command->getTarget() == &recent() &&
          command->getSelector() == static_cast<FXSelector>(FXRecentFiles::ID_FILE_1 + n - 1))
        return command;
    }
    return NULL;
  }

  // The n-th recent file as the settings file on disk has it now, which is
  // all that a crash leaves for the next run.
  std::string fileOnDisk(FXint n) {
    // A separate FXRegistry has to read the file itself; the application's own registry could show
    // values not yet written. A missing entry comes back as an empty string.
    FXRegistry settings(testApp()->getAppName(), testApp()->getVendorName());
    settings.read();
    return settings.readStringEntry(recent().getGroupName().text(), ("FILE" + std::to_string(n)).c_str(), "");
  }

  // Choose the n-th recent file in the File menu, as a click on it does.
  void choose(FXint n) {
    FXMenuCommand* command = recentCommand(n);
    ASSERT_NE(command, nullptr);
    // The selector carries the position: n = 2 sends ID_FILE_1 + 1. A failed assertion above
    // leaves only this helper, not the calling test.
    recent().handle(command, FXSEL(SEL_COMMAND, FXRecentFiles::ID_FILE_1 + n - 1), NULL);
  }
};

TEST_F(RecentFiles, OpenedAndSavedScenesAreListedNewestFirstUpToTen) {
  std::vector<std::string> paths;
  // Eleven loads push out scene0, and the save then pushes out scene1. Reloading scene5 moves its
  // entry instead of adding one, so scene2 stays as the tenth.
  for (int i = 0; i < 11; ++i) {
    paths.push_back(sceneFile("scene" + std::to_string(i)));
    ASSERT_TRUE(window->loadScene(paths.back().c_str()));
  }
  const std::string saved = testHome() + "/saved.osg";
  ASSERT_TRUE(window->saveScene(saved.c_str()));
  ASSERT_TRUE(window->loadScene(paths[5].c_str()));  // an old one comes to the top

  const std::vector<std::string> expected = {paths[5], saved, paths[10], paths[9], paths[8],
                                             paths[7], paths[6], paths[4], paths[3], paths[2]};
  for (FXint n = 1; n <= 10; ++n) EXPECT_EQ(recent().getFile(n), expected[n - 1].c_str()) << n;
  EXPECT_EQ(recent().getFile(11), "");
  // Menu commands take their text and visibility from the list during a GUI update, so one is
  // forced before looking at them.
  testApp()->forceRefresh();
  EXPECT_EQ(recentCommand(1)->getText(), ("1 " + paths[5]).c_str());
  EXPECT_TRUE(recentCommand(10)->shown());

  // A second window of the same application reads the same registry, as
  // the next run does.
  ViewerWindow* second = new ViewerWindow(testApp());
  EXPECT_EQ(second->getRecentFiles().getFile(1), paths[5].c_str());
  EXPECT_EQ(second->getRecentFiles().getFile(10), paths[2].c_str());
  delete second;
}

TEST_F(RecentFiles, ChoosingOneLoadsItAndAFileThatIsGoneLeavesTheList) {
  const std::string kept = sceneFile("kept");
  const std::string gone = sceneFile("gone");
  ASSERT_TRUE(window->loadScene(kept.c_str()));
  ASSERT_TRUE(window->loadScene(gone.c_str()));
  ASSERT_EQ(std::remove(gone.c_str()), 0);
  osg::Node* before = window->getDocument()->getRoot();

  // The responder must exist before choose(), which does not return until the modal box is
  // answered.
  ModalResponder responder(ModalResponder::press(FXMessageBox::ID_CLICKED_OK));
  choose(1);
  ASSERT_EQ(responder.answered(), 1u);
  EXPECT_EQ(responder.titles[0], "Load Error");
  EXPECT_EQ(responder.texts[0].find("Could not load file [" + gone + "]"), 0u) << responder.texts[0];
  EXPECT_EQ(window->getDocument()->getRoot(), before);
  // Removing the first entry moves the kept file up from 2 to 1, so the next choose(1) loads a
  // different file.
  EXPECT_EQ(recent().getFile(1), kept.c_str());
  EXPECT_EQ(recent().getFile(2), "");

  choose(1);
  EXPECT_EQ(window->getDocument()->getRoot()->getName(), "kept");
  EXPECT_EQ(window->getDocument()->getFilename(), kept.c_str());
  testApp()->forceRefresh();
  EXPECT_FALSE(recentCommand(2)->shown());
}

TEST_F(RecentFiles, UnsavedChangesAreAskedAboutBeforeLoading) {
  const std::string first = sceneFile("first");
  const std::string other = sceneFile("other");
  // Loaded first, this scene ends up at position 2, behind the one being edited.
  ASSERT_TRUE(window->loadScene(other.c_str()));
  ASSERT_TRUE(window->loadScene(first.c_str()));
  changeDocument();
  {
    ModalResponder responder(ModalResponder::press(FXMessageBox::ID_CLICKED_CANCEL));
    choose(2);
    ASSERT_EQ(responder.answered(), 1u);
    EXPECT_EQ(responder.titles[0], "Save Changes");
    EXPECT_EQ(window->getDocument()->getRoot()->getName(), "first");
    EXPECT_TRUE(window->getDocument()->isModified());
  }
  {
    ModalResponder responder(ModalResponder::press(FXMessageBox::ID_CLICKED_NO));
    // Cancelling left the list order alone, so position 2 is still the other scene.
    choose(2);
    ASSERT_EQ(responder.answered(), 1u);
    EXPECT_EQ(window->getDocument()->getRoot()->getName(), "other");
    EXPECT_FALSE(window->getDocument()->isModified());
  }
}

TEST_F(RecentFiles, EveryChangeOfTheListReachesTheSettingsFileAtOnce) {
  const std::string kept = sceneFile("kept on disk");
  const std::string gone = sceneFile("gone from disk");
  ASSERT_TRUE(window->loadScene(kept.c_str()));
  // Read right after the load, with no exit or explicit registry write in between.
  EXPECT_EQ(fileOnDisk(1), kept) << "after an open";
  const std::string saved = testHome() + "/saved on disk.osg";
  ASSERT_TRUE(window->saveScene(saved.c_str()));
  EXPECT_EQ(fileOnDisk(1), saved) << "after a save";
  EXPECT_EQ(fileOnDisk(2), kept);

  ASSERT_TRUE(window->loadScene(gone.c_str()));
  ASSERT_EQ(std::remove(gone.c_str()), 0);
  ModalResponder responder(ModalResponder::press(FXMessageBox::ID_CLICKED_OK));
  choose(1);
  ASSERT_EQ(responder.answered(), 1u);
  // Before the removal the order was gone, saved, kept. Both survivors move up one, and the old
  // third entry must vanish from disk too.
  EXPECT_EQ(fileOnDisk(1), saved) << "after the removal of a file that is gone";
  EXPECT_EQ(fileOnDisk(2), kept);
  EXPECT_EQ(fileOnDisk(3), "");
}

// The desktop's file choosers list what the editor opened and saved: the
// shared list in the user's data folder has an entry for each, and the
// File menu keeps its own list beside it.
TEST_F(RecentFiles, OpenedAndSavedScenesReachTheDesktopsRecentFiles) {
  const std::string list = testHome() + "/.local/share/recently-used.xbel";
  std::remove(list.c_str());
  const std::string opened = sceneFile("opened & shown");
  ASSERT_TRUE(window->loadScene(opened.c_str()));
  const std::string saved = testHome() + "/saved sc\xC3\xA8ne.osgt";
  ASSERT_TRUE(window->saveScene(saved.c_str()));
  const std::string text = contents(list);
  for (const std::string& path : {opened, saved}) {
    SCOPED_TRACE(path);
    EXPECT_NE(text.find("href=\"" + DesktopRecentFiles::fileUri(path) + "\""), std::string::npos) << text;
  }
  EXPECT_NE(text.find("<mime:mime-type type=\"model/x-osgt\"/>"), std::string::npos);
  EXPECT_EQ(recent().getFile(1), saved.c_str());
  EXPECT_EQ(recent().getFile(2), opened.c_str());
}

namespace {

// The id of a process that has ended.
pid_t endedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

bool isDirectory(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}

// Saves that were killed leave their hidden folders beside the scene; the
// next start clears those beside the scenes last saved whose process is
// gone (an id that now names a process of another start is gone too).
TEST_F(RecentFiles, AStartClearsTheFoldersOfKilledSavesBesideTheScenesLastSaved) {
  const std::string scene = sceneFile("saved-before");
  recent().appendFile(scene.c_str());
  const std::string beside = scene.substr(0, scene.rfind('/') + 1) + ".scene-graph-editor-saving-";
  const std::string own = std::to_string(getpid());
  const std::string ended = beside + std::to_string(endedProcess()) + "-1-Ab12Cd";
  const std::string reused = beside + own + "-1-Ab12Cd";
  const std::string running = beside + own + "-" + UserFiles::processStart(own) + "-Ab12Cd";
  for (const std::string& folder : {ended, reused, running}) ASSERT_EQ(mkdir(folder.c_str(), 0700), 0) << folder;
  WindowFixture::TearDown();
  WindowFixture::SetUp();
  EXPECT_FALSE(isDirectory(ended));
  EXPECT_FALSE(isDirectory(reused));
  EXPECT_TRUE(isDirectory(running));
  rmdir(running.c_str());
}
