#include <csignal>
#include <osg/Group>
#include <osgViewer/View>
#include <sys/stat.h>
#include <sys/wait.h>

#include "FaultyReaders.h"
#include "FileContents.h"
#include "ModalResponder.h"
#include "ReaderChecks.h"
#include "SampleScenes.h"
#include "ViewerWindowProbe.h"
#include "WindowFixture.h"
#include "document/ReaderProgress.h"
#include "reading/FormatScan.h"
#include "reading/UndrawnPrimitives.h"
#include "tree/SceneTree.h"

using namespace FX;

namespace {

// The first box of the open command asks about the unsaved changes, and no answers it; ok closes
// an error box, and cancel ends the progress dialog.
const ModalResponder::Action no = ModalResponder::press(FXMessageBox::ID_CLICKED_NO);
const ModalResponder::Action ok = ModalResponder::press(FXMessageBox::ID_CLICKED_OK);
const ModalResponder::Action cancel = ModalResponder::press(FXDialogBox::ID_CANCEL);

std::string loadErrorText(const std::string& path, const std::string& reason) {
  return "Could not load file [" + path + "].  \nThe system reported the following error:\n\n" + reason + "\n";
}

// Every load leaves a reader waiting for the next one: with it ended, no
// process of the window may be left. The unsaved changes get a recovery
// copy two seconds after they were made, written by a process that the
// window reaps within a tenth of a second: that one is waited for.
bool anyReaderLeft(ViewerWindow* window) {
  window->getDocument()->getSpareReader().end();
  // The result is not looked at: if the writer still runs when the wait is over, anyChildLeft
  // counts it and the caller's check fails.
  runUntil([&] { return window->getDocument()->getRecoveryWriter() < 0; }, 5000);
  return anyChildLeft();
}

}

// A document with unsaved changes is open; then a file whose reader
// misbehaves is opened over it.
class LoadingFaults : public WindowFixture {
protected:
  // Named after the running test, so that tests do not share files; mkdir fails if the directory
  // is already there.
  std::string directory;
  std::string good;  // the document open before each case

  void SetUp() override {
    WindowFixture::SetUp();
    useFaultyReaders();
    directory = testHome() + "/loading-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_EQ(mkdir(directory.c_str(), 0755), 0);
    osg::ref_ptr<osg::Group> group = new osg::Group;
    // expectDocumentKept knows the scene by this name.
    group->setName("the user's scene");
    group->addChild(makeBoxScene().get());
    good = writeScene(*group, directory, "good.osg");
    // The document holds the scene read back from the file, not the group built above, so the
    // tests fetch the root from the document.
    ASSERT_TRUE(window->loadScene(good.c_str()));
    changeDocument();
    // The path differs from the file's directory on purpose: a failed load that moved it there
    // would show in expectDocumentKept.
    ViewerWindowProbe::setLoadScenePath(window, testHome().c_str());
  }
  void TearDown() override {
    WindowFixture::TearDown();
    ASSERT_EQ(std::system(("rm -rf '" + directory + "'").c_str()), 0);
  }

  // The extension picks the faulty reader, so the content does not matter. For "osg" the content
  // itself is the fault, as it is no scene.
  std::string faultyFile(const std::string& extension) {
    const std::string file = directory + "/scene." + extension;
    putFile(file, "anything");
    return file;
  }

  // Everything the user sees of the document is as SetUp left it.
  void expectDocumentKept(osg::Node* root, FXFoldingItem* top, int items) {
    // The pointers are compared, so a document read again from the same file would not pass
    // either.
    EXPECT_EQ(window->getDocument()->getRoot(), root);
    EXPECT_EQ(root->getName(), "the user's scene");
    for (unsigned int i = 0; i < canvas()->getNumViews(); ++i) EXPECT_EQ(canvas()->getView(i)->getSceneData(), root);
    EXPECT_EQ(window->getSceneTree()->getFirstItem(), top);
    EXPECT_EQ(window->getSceneTree()->getNumItems(), 1);
    int now = 0;
    // getBelow goes into an item's children before its siblings, so nested rows are counted as
    // well as the top one.
    for (FXFoldingItem* item = window->getSceneTree()->getFirstItem(); item; item = item->getBelow()) ++now;
    EXPECT_EQ(now, items);
    EXPECT_EQ(window->getDocument()->getFilename(), FXString(good.c_str()));
    EXPECT_TRUE(window->getDocument()->isModified());
    EXPECT_EQ(window->getLoadScenePath(), FXString(testHome().c_str()));
    const std::string title = "Scene Graph Editor - [good.osg - " + directory + "]*";
    // The title is waited for because it may follow the document a moment later; its closing star
    // goes with the unsaved changes.
    EXPECT_TRUE(runUntil("the title " + title, [&] { return window->getTitle() == title.c_str(); }, 2000));
  }

  int treeItems() const {
    int count = 0;
    for (FXFoldingItem* item = window->getSceneTree()->getFirstItem(); item; item = item->getBelow()) ++count;
    return count;
  }
};

TEST_F(LoadingFaults, AFailedReadingShowsTheBoxAndKeepsTheDocument) {
  struct Case {
    std::string extension;
    std::string reason;
  };
  std::vector<Case> cases = {
      {"osg", "No installed reader understands the file."},  // the file holds "anything"
      {"killed", "The reader stopped unexpectedly (signal 9)."},
      {"cycle", "A group of the scene contains itself."},
      {"deep", "The scene is nested deeper than 1000 levels."},
  };
#ifndef __SANITIZE_ADDRESS__  // the sanitizer turns the signal into its own report and exit code
  cases.push_back({"crash", "The reader stopped unexpectedly (signal 11)."});
#endif
  osg::Node* root = window->getDocument()->getRoot();
  FXFoldingItem* top = window->getSceneTree()->getFirstItem();
  const int items = treeItems();
  FormatScan::ofThisProgram().extensions();  // the scan started with the editor has ended
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension);
    const std::string file = faultyFile(c.extension);
    ModalResponder responder({no, ModalResponder::chooseFile(file), ok}, 30000);
    window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_OPEN), NULL);
    ASSERT_EQ(responder.answered(), 3u);
    EXPECT_FALSE(responder.forced);
    EXPECT_EQ(responder.titles[2], "Load Error");
    EXPECT_EQ(responder.texts[2], loadErrorText(file, c.reason));
    expectDocumentKept(root, top, items);
    EXPECT_FALSE(anyReaderLeft(window));
  }
}

TEST_F(LoadingFaults, EachLoadLeavesAReaderWaitingForTheNext) {
  SpareReader& spare = window->getDocument()->getSpareReader();
  // The load in SetUp left this reader waiting.
  const pid_t used = spare.waiting();
  ASSERT_GT(used, 0);
  // Called directly, loadScene asks nothing about the unsaved changes, so no responder is needed.
  ASSERT_TRUE(window->loadScene(good.c_str()));
  EXPECT_EQ(window->getDocument()->getRoot()->getName(), "the user's scene");
  EXPECT_GT(spare.waiting(), 0);
  EXPECT_NE(spare.waiting(), used);
  // Signal 0 delivers nothing and only tests whether the process exists. An ended child that
  // nobody has reaped would still be found, so -1 shows that it was reaped too.
  EXPECT_EQ(kill(used, 0), -1) << "the reader that waited read the file and ended";
  EXPECT_FALSE(anyReaderLeft(window));
}

TEST_F(LoadingFaults, AHangingReaderIsCancelledThroughTheProgressDialog) {
  osg::Node* root = window->getDocument()->getRoot();
  FXFoldingItem* top = window->getSceneTree()->getFirstItem();
  const int items = treeItems();
  const std::string file = faultyFile("hang");
  unsigned int framesBefore = 0, framesWhileShown = 0;
  bool commandsBlocked = false;
  ModalResponder responder({no, ModalResponder::chooseFile(file),
                            [&](FXTopWindow* dialog) {
                              // the window renders on while the reader works
                              framesBefore = frameNumber();
                              renderSomeFrames(3);
                              framesWhileShown = frameNumber();
                              commandsBlocked = testApp()->getModalWindow() == dialog;
                              cancel(dialog);
                            }},
                           30000);
  responder.answersProgress = true;
  window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_OPEN), NULL);
  ASSERT_EQ(responder.answered(), 3u);
  EXPECT_FALSE(responder.forced) << "a box came after the cancel";
  EXPECT_EQ(responder.titles[2], "Loading");
  EXPECT_EQ(responder.texts[2], "Reading scene.hang...");
  EXPECT_GE(framesWhileShown, framesBefore + 3);
  EXPECT_TRUE(commandsBlocked);
  EXPECT_EQ(window->getDocument()->getLoadError(), FXString(""));
  expectDocumentKept(root, top, items);
  EXPECT_FALSE(anyReaderLeft(window));
}

TEST_F(LoadingFaults, WhatIsNotARegularFileIsRefusedBeforeAnyReader) {
  const std::string pipe = directory + "/pipe.osg";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  osg::Node* root = window->getDocument()->getRoot();
  FXFoldingItem* top = window->getSceneTree()->getFirstItem();
  const int items = treeItems();

  ModalResponder responder({no, ModalResponder::chooseFile(pipe), ok});
  window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_OPEN), NULL);
  ASSERT_EQ(responder.answered(), 3u);
  EXPECT_EQ(responder.titles[2], "Load Error");
  EXPECT_EQ(responder.texts[2], loadErrorText(pipe, "Not a regular file: a named pipe."));
  expectDocumentKept(root, top, items);

  // The file dialog goes into a directory rather than choosing it.
  EXPECT_FALSE(window->loadScene(directory.c_str()));
  EXPECT_EQ(window->getDocument()->getLoadError(), FXString("Not a regular file: a directory."));
  EXPECT_FALSE(window->loadScene("/dev/zero"));
  EXPECT_EQ(window->getDocument()->getLoadError(), FXString("Not a regular file: a device."));
  expectDocumentKept(root, top, items);
}

// The reader's flood of one warning neither reaches the user nor stops the load.
TEST_F(LoadingFaults, AFloodOfWarningsStillLoads) {
  ASSERT_TRUE(window->loadScene(faultyFile("flood").c_str()));
  EXPECT_EQ(window->getDocument()->getRoot()->getName(), "after the flood");
  EXPECT_EQ(window->getDocument()->getFilename(), FXString((directory + "/scene.flood").c_str()));
  // The loaded scene replaces the changed document, and the change mark goes with it.
  EXPECT_FALSE(window->getDocument()->isModified());
}

// Primitives that reach past their arrays are drawn around, and the status
// line says so; the scene opens as any other.
TEST_F(LoadingFaults, PrimitivesPastTheirArraysOpenAndTheStatusLineSaysSo) {
  ASSERT_TRUE(window->loadScene(faultyFile("outofrange").c_str())) << window->getDocument()->getLoadError().text();
  const std::string report = ViewerWindowProbe::statusBar(window)->getStatusLine()->getNormalText().text();
  EXPECT_NE(report.find(UndrawnPrimitives::warning(1)), std::string::npos) << report;
  EXPECT_FALSE(window->getDocument()->isModified());
  window->getCanvas()->renderFrame();  // draws what is safe to draw
}
