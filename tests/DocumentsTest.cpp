/*
 * Runs the editor's window through opening, saving, quitting and crash recovery, and checks the
 * dialogs, the files on disk, the title, the status line and the document's modified flag after
 * each. Documents supplies a directory per test and the helpers; Quitting adds a running event
 * loop and Recovery the directory of recovery copies. A command is handled before the call
 * returns, modal dialogs included, so the ModalResponder with its answers in order must exist
 * before the command is sent. What the toolkit does in its event loop, such as updating the title
 * or running timers, is awaited with catchUp or runUntil instead.
 */
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <memory>
#include <osg/Group>
#include <osgDB/ReadFile>
#include <osgDB/Registry>
#include <osgDB/WriteFile>
#include <osgViewer/View>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>

#include "FileContents.h"
#include "FileSizeLimit.h"
#include "FileSystemUser.h"
#include "ModalResponder.h"
#include "OtherEditor.h"
#include "PanelsProbe.h"
#include "SampleScenes.h"
#include "ViewerWindowProbe.h"
#include "WidgetGestures.h"
#include "WindowFixture.h"
#include "document/DocumentNames.h"
#include "document/SceneFormats.h"
#include "editing/SceneEdits.h"
#include "reading/FormatScan.h"
#include "reading/ReadableFormats.h"
#include "tree/SceneTree.h"

using namespace FX;

namespace {

// Every scene extension the registry names, then the Open dialog's own
// patterns (what the registry names is the formats' unit test's business).
// Asked when first needed: the program's reader processes never need it.
const std::string& openPatterns() {
  // The list is built on the first call and kept for later ones. Copying it into a std::string
  // matters: the FXString is a temporary, and the pointer from text() would not outlive this
  // statement.
  static const std::string patterns = SceneFormats::openPatternList(ReadableFormats::queryReadableExtensions()).text();
  return patterns;
}
// The order counts: chooseFile takes an index into this list, so 0 picks *.osg, 1 *.osga and 2
// *.osgt. A format inserted before these would change what the save tests write.
const char* const SAVE_PATTERNS =
    "OSG File (*.osg)\nOSG Archive File (*.osga)\nOSG Text File (*.osgt)\nOSG Binary File (*.osgb)\n"
    "OSG XML File (*.osgx)\nIVE File (*.ive)\nWavefront OBJ File (*.obj)\nSTL File (*.stl)";
// The two blanks at the end are part of the expected text, which expectBox compares in full.
const char* const SAVE_CHANGES = "Save changes to current scene before proceeding?  ";

// Whether the text is "SECONDS s", the seconds with one decimal, as the
// load report gives the time it took.
bool isSecondsWithOneDecimal(const std::string& text) {
  // The point is the first character that is no digit. For "12.5 s" it is at 2 and the length must
  // be 2 + 4 = 6; "5 s" fails on its length, ".5 s" on the position 0. The length is tested before
  // the characters after the point are read, so no index runs past the end.
  const std::size_t point = text.find_first_not_of("0123456789");
  return point > 0 && point != std::string::npos && text.size() == point + 4 && text[point] == '.' &&
         std::isdigit(static_cast<unsigned char>(text[point + 1])) && text.compare(point + 2, 2, " s") == 0;
}

// Returns null after recording the failure, so a caller must test the result before using it.
FXFileDialog* fileDialog(FXTopWindow* window) {
  FXFileDialog* dialog = dynamic_cast<FXFileDialog*>(window);
  if (!dialog) ADD_FAILURE() << "expected a file dialog, got \"" << window->getTitle().text() << "\"";
  return dialog;
}

// Each of these clicks one button. They can be queued in a responder or called directly at the end
// of a longer action, as yes(box) is further down.
const ModalResponder::Action cancel = ModalResponder::press(FXDialogBox::ID_CANCEL);
const ModalResponder::Action yes = ModalResponder::press(FXMessageBox::ID_CLICKED_YES);
const ModalResponder::Action no = ModalResponder::press(FXMessageBox::ID_CLICKED_NO);
const ModalResponder::Action cancelBox = ModalResponder::press(FXMessageBox::ID_CLICKED_CANCEL);
const ModalResponder::Action ok = ModalResponder::press(FXMessageBox::ID_CLICKED_OK);

// What a file dialog showed when it came up, noted before the next action.
struct DialogView {
  std::string patterns;
  std::string pattern;  // the current one
  std::string directory;
  std::string filename;
};

// The view is held by reference and must outlive the responder; the following action is copied.
// The dialog is read first because that action may change the file name or close it. The action
// also runs when the window is no file dialog, so that an unexpected box is still answered.
ModalResponder::Action noting(DialogView& view, const ModalResponder::Action& then) {
  return [&view, then](FXTopWindow* window) {
    if (FXFileDialog* dialog = fileDialog(window)) {
      view.patterns = dialog->getPatternList().text();
      view.pattern = dialog->getPattern().text();
      view.directory = dialog->getDirectory().text();
      view.filename = dialog->getFilename().text();
    }
    then(window);
  };
}

// Builds the whole text of the error box, including the two blanks after the path and the closing
// line break. For "save" and ENOENT the reason is what strerror gives for that code, so the tests
// name an errno value and not a message.
std::string errorText(const char* verb, const std::string& path, int error) {
  return std::string("Could not ") + verb + " file [" + path + "].  \nThe system reported the following error:\n\n" +
         strerror(error) + "\n";
}

// Calls a function from the event loop after a delay.
class LoopCall : public FXObject {
  FXDECLARE(LoopCall)
  std::function<void()> call;
protected:
  // FXIMPLEMENT generates a function that creates the object without arguments, so the class needs
  // this constructor although the tests use the other one.
  LoopCall() {}
public:
  enum { ID_CALL = 1 };
  // The timeout fires once, and only while an event loop runs. The object has to stay alive until
  // then.
  LoopCall(const std::function<void()>& call, FXuint ms) : call(call) { testApp()->addTimeout(this, ID_CALL, ms); }
  // Removes a timeout that has not fired yet; otherwise the application would later send it to an
  // object that no longer exists.
  ~LoopCall() { testApp()->removeTimeout(this, ID_CALL); }
  long onCall(FXObject*, FXSelector, void*) {
    call();
    return 1;
  }
};

// Without this entry the timeout message would reach the object but not onCall.
FXDEFMAP(LoopCall) LoopCallMap[] = {FXMAPFUNC(SEL_TIMEOUT, LoopCall::ID_CALL, LoopCall::onCall)};
FXIMPLEMENT(LoopCall, FXObject, LoopCallMap, ARRAYNUMBER(LoopCallMap))

}

// Base of all the fixtures here. It gives each test its own directory and wraps the window's
// commands, so that a test reads as a list of user actions followed by checks.
class Documents : public WindowFixture {
protected:
  std::string directory;  // a fresh directory for the test's files

  void SetUp() override {
    WindowFixture::SetUp();
    directory = testHome() + "/documents-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_EQ(mkdir(directory.c_str(), 0755), 0);
  }
  void TearDown() override {
    WindowFixture::TearDown();
    ASSERT_EQ(std::system(("rm -rf '" + directory + "'").c_str()), 0);
  }

  std::string path(const std::string& name) const { return directory + "/" + name; }

  // Handles the command directly, without the event queue: it returns when the handler has
  // finished and its modal dialogs are closed. A command that may raise a dialog therefore needs
  // its responder beforehand.
  void command(FXSelector id) { window->handle(window, FXSEL(SEL_COMMAND, id), NULL); }

  // Whether the toolkit's GUI update brings the title to the text.
  ::testing::AssertionResult titleBecomes(const std::string& title) {
    ::testing::AssertionResult became =
        runUntil("the title \"" + title + "\"", [&] { return window->getTitle() == title.c_str(); }, 2000);
    // Adds the title found to the failure, so that a timeout shows what the window said instead.
    if (!became) became << "; the title is \"" << window->getTitle().text() << "\"";
    return became;
  }

  // A scene file with a named group holding a box.
  std::string sceneFile(const std::string& name, const std::string& groupName = "scene group") {
    osg::ref_ptr<osg::Group> group = new osg::Group;
    group->setName(groupName);
    group->addChild(makeBoxScene().get());
    return writeScene(*group, directory, name);
  }

  // Open a file through File > Open, as clean as it comes.
  void openThroughDialog(const std::string& file) {
    // One answer is enough only for an unmodified document; with unsaved changes the save question
    // would come first and take the file choice meant for the dialog.
    ModalResponder responder(ModalResponder::chooseFile(file));
    command(ViewerWindow::ID_OPEN);
    ASSERT_EQ(responder.answered(), 1u);
    // The document keeps an absolute, simplified path, so the expected name is brought into the
    // same form before the two are compared.
    ASSERT_EQ(window->getDocument()->getFilename(), FXPath::simplify(FXPath::absolute(file.c_str())));
  }

  // The count is asserted before the lists are indexed. A failed ASSERT leaves only this helper;
  // the test that called it goes on.
  void expectBox(const ModalResponder& responder, size_t index, const std::string& caption, const std::string& text) {
    ASSERT_GT(responder.answered(), index);
    EXPECT_EQ(responder.titles[index], caption);
    EXPECT_EQ(responder.texts[index], text);
  }

  // Whether the File menu's Save command is enabled after its update.
  bool saveEnabled() {
    for (FXWindow* child = ViewerWindowProbe::fileMenu(window)->getFirst(); child; child = child->getNext()) {
      FXMenuCommand* item = dynamic_cast<FXMenuCommand*>(child);
      if (!item || item->getSelector() != ViewerWindow::ID_SAVE) continue;
      // Sends the update request a menu item sends when the toolkit refreshes it, with the item as
      // the sender, so that the window's handler sets the item's state. Reading isEnabled without
      // this would give the state of some earlier refresh.
      window->handle(item, FXSEL(SEL_UPDATE, ViewerWindow::ID_SAVE), NULL);
      return item->isEnabled();
    }
    ADD_FAILURE() << "no Save command in the File menu";
    return false;
  }
};

TEST_F(Documents, OpenLoadsTheChosenFileIntoEveryViewAndTheTree) {
  const std::string file = sceneFile("scene.osg");
  // With a second view, the loop over the views below can tell a load that reaches every view from
  // one that reaches only the first.
  window->createView("second", false, 0, 0, 0.5, 0.5);
  const std::string elsewhere = testHome();
  // The remembered folder is deliberately not the scene's: the dialog must start here, and after
  // the load the remembered folder must have moved to the scene's directory.
  ViewerWindowProbe::setLoadScenePath(window, elsewhere.c_str());
  FormatScan::ofThisProgram().extensions();  // the scan started with the editor has ended
  DialogView shown;
  ModalResponder responder(noting(shown, ModalResponder::chooseFile(file)));
  command(ViewerWindow::ID_OPEN);

  ASSERT_EQ(responder.answered(), 1u);
  EXPECT_EQ(responder.titles[0], "Load Scene Data");
  EXPECT_EQ(shown.patterns, openPatterns());
  for (const char* extension : {"*.osg", "*.osgt", "*.osgb", "*.ive", "*.obj"}) {
    SCOPED_TRACE(extension);
    EXPECT_NE(shown.pattern.find(extension), std::string::npos) << "the dialog lists only " << shown.pattern;
  }
  EXPECT_EQ(shown.directory, elsewhere);
  osg::Node* root = window->getDocument()->getRoot();
  EXPECT_EQ(root->getName(), "scene group");
  for (unsigned int i = 0; i < canvas()->getNumViews(); ++i) EXPECT_EQ(canvas()->getView(i)->getSceneData(), root);
  FXFoldingItem* top = window->getSceneTree()->getFirstItem();
  ASSERT_NE(top, nullptr);
  // The tree has a single top item, whose data is the root node itself; the pointer comparison
  // would catch an item left from the previous scene.
  EXPECT_EQ(top->getNext(), nullptr);
  EXPECT_EQ(top->getData(), static_cast<void*>(root));
  EXPECT_EQ(window->getSceneTree()->getSelectedItem(), top);
  EXPECT_EQ(window->getDocument()->getFilename(), FXString(file.c_str()));
  EXPECT_FALSE(window->getDocument()->isModified());
  EXPECT_EQ(window->getLoadScenePath(), FXString(directory.c_str()));
  EXPECT_TRUE(titleBecomes("Scene Graph Editor - [scene.osg - " + directory + "]"));
}

TEST_F(Documents, TheTitleFollowsTheFileAndItsChangeMark) {
  EXPECT_TRUE(titleBecomes("Scene Graph Editor"));
  changeDocument();
  ASSERT_TRUE(catchUp());  // the title's update handler has run since
  EXPECT_STREQ(window->getTitle().text(), "Scene Graph Editor");  // no file, no mark
  // Takes the change back so that the document counts as unmodified and opening the next file
  // raises no save question, for which openThroughDialog has no answer.
  window->getDocument()->getHistory().undo();
  openThroughDialog(sceneFile("cow.osg"));
  changeDocument();
  EXPECT_TRUE(titleBecomes("Scene Graph Editor - [cow.osg - " + directory + "]*"));
}

// Every failing load starts from a modified document with a file, so the test can see that root,
// tree, file name, change mark and remembered folder all outlast the failure.
TEST_F(Documents, AFileThatNoReaderTakesLeavesTheDocumentAsItWas) {
  const std::string good = sceneFile("good.osg");
  openThroughDialog(good);
  changeDocument();
  const std::string rememberedDirectory = window->getLoadScenePath().text();

  osg::ref_ptr<osg::Node> cow = osgDB::readNodeFile(sharedScene("cow.osg"));
  std::string truncated;
  // If the sample scene is missing or cannot be written, the truncated text stays empty and that
  // case merely repeats the empty file. A missing sample is reported by the skip at the end.
  if (cow.valid() && osgDB::writeNodeFile(*cow, path("cow.ive"))) {
    const std::string whole = contents(path("cow.ive"));
    truncated = whole.substr(0, whole.size() / 2);
  }
  std::string randomBytes;
  // A fixed formula gives the same bytes in each run, starting 13, 151, 38, so a failure can be
  // repeated.
  for (int i = 0; i < 4096; ++i) randomBytes += static_cast<char>((i * 7919 + 13) % 251);
  struct Case {
    std::string name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"random.osg", randomBytes},
      {"empty.osg", ""},
      {"truncated.ive", truncated},
      {"text.osg", "This is a letter, not a scene.\nRegards\n"},
  };
  osg::Node* root = window->getDocument()->getRoot();
  FXFoldingItem* top = window->getSceneTree()->getFirstItem();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    putFile(path(c.name), c.bytes);
    // The answers follow the order of the boxes: No to saving the changes, the file in the Open
    // dialog, OK on the load error. The changes are not discarded by that No, since the load fails
    // and the document stays.
    ModalResponder responder({no, ModalResponder::chooseFile(path(c.name)), ok});
    command(ViewerWindow::ID_OPEN);
    ASSERT_EQ(responder.answered(), 3u);
    EXPECT_EQ(responder.titles[0], "Save Changes");
    EXPECT_EQ(responder.titles[2], "Load Error");
    // The reader may or may not leave a system error behind; the rest is fixed.
    const std::string fixedPart =
        "Could not load file [" + path(c.name) + "].  \nThe system reported the following error:\n\n";
    EXPECT_EQ(responder.texts[2].substr(0, fixedPart.size()), fixedPart);
    EXPECT_EQ(responder.texts[2].back(), '\n');
    EXPECT_FALSE(responder.forced);
    EXPECT_EQ(window->getDocument()->getRoot(), root);
    EXPECT_EQ(canvas()->getView(0)->getSceneData(), root);
    EXPECT_EQ(window->getSceneTree()->getFirstItem(), top);
    EXPECT_EQ(window->getSceneTree()->getNumItems(), 1);
    EXPECT_EQ(window->getDocument()->getFilename(), FXString(good.c_str()));
    EXPECT_TRUE(window->getDocument()->isModified());
    EXPECT_EQ(window->getLoadScenePath(), FXString(rememberedDirectory.c_str()));
  }
  EXPECT_TRUE(titleBecomes("Scene Graph Editor - [good.osg - " + directory + "]*"));
  // The skip comes last so that the other cases have been checked by then; placed earlier, it
  // would end the test before them.
  if (!cow.valid()) GTEST_SKIP() << "the shared sample scenes are missing: no truncated file was tried";
}

TEST_F(Documents, TheStatusLineSaysWhatIsLoadingAndWhatCameOfIt) {
  // Lit triangles with a normal: the check after the load finds nothing to
  // add to the report.
  osg::ref_ptr<osg::Geometry> triangles =
      makeGeometry("two triangles", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}});
  osg::ref_ptr<osg::Vec3Array> normal = new osg::Vec3Array;
  normal->push_back(osg::Vec3(0, 0, 1));
  triangles->setNormalArray(normal.get(), osg::Array::BIND_OVERALL);
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(triangles.get());
  osg::ref_ptr<osg::Group> group = new osg::Group;
  group->setName("two triangles' group");
  group->addChild(geode.get());
  const std::string good = writeScene(*group, directory, "status.osg");
  FXStatusLine* statusLine = ViewerWindowProbe::statusBar(window)->getStatusLine();
  std::string seen;  // while the event loop waits for the reader, and updates the widgets
  // The call fires during loadScene, which keeps the event loop running while it waits for the
  // reader. This is the only moment at which the loading message can be seen, because the report
  // has replaced it by the time loadScene returns.
  LoopCall spy(
      [&] {
        // Updates the status line at once; the text read next might otherwise be from before the
        // load began.
        statusLine->forceRefresh();
        seen = statusLine->getText().text();
      },
      1);
  ASSERT_TRUE(window->loadScene(good.c_str()));
  EXPECT_EQ(seen, "Loading status.osg...");
  const std::string report = statusLine->getNormalText().text();
  // The two nodes are the group and the geode below it; the geometry is not counted as a node. The
  // six vertices are the two triangles' corners.
  const std::string counts = "Loaded status.osg: 2 nodes, 6 vertices in ";
  EXPECT_EQ(report.substr(0, counts.size()), counts);
  // substr throws when its start lies beyond the end. With the smaller of the two lengths, a
  // report that is too short gives an empty string, which the check refuses.
  EXPECT_TRUE(isSecondsWithOneDecimal(report.substr(std::min(counts.size(), report.size())))) << report;

  putFile(path("broken.osg"), "not a scene");
  EXPECT_FALSE(window->loadScene(path("broken.osg").c_str()));
  // A failed load must not leave "Loading broken.osg..." standing.
  EXPECT_EQ(statusLine->getNormalText(), "Ready.");
}

// A name is bytes; the toolkit draws a line only up to the first byte that
// is no part of a UTF-8 character, and would have shown "Loaded sc".
TEST_F(Documents, TheStatusLineShowsANameThatIsNotUtf8Whole) {
  osg::ref_ptr<osg::Group> group = new osg::Group;
  // The bytes FF and FE occur in no UTF-8 text. Each is shown as the replacement character U+FFFD,
  // encoded EF BF BD, so the two bytes of the file name become six in the report.
  const std::string scene = writeScene(*group, directory, "sc\xFF\xFEne.osg");
  ASSERT_FALSE(scene.empty());
  ASSERT_TRUE(window->loadScene(scene.c_str()));
  const std::string report = ViewerWindowProbe::statusBar(window)->getStatusLine()->getNormalText().text();
  EXPECT_EQ(report.rfind("Loaded sc\xEF\xBF\xBD\xEF\xBF\xBDne.osg: ", 0), 0u) << report;
}

// The reader's complaint reaches the user, who may not be looking at a
// terminal; it still goes to stderr as before.
TEST_F(Documents, AReaderWarningShowsInTheStatusLine) {
  putFile(path("textured.osg"),
          "Geode {\n"
          "  StateSet {\n"
          "    textureUnit 0 {\n"
          "      GL_TEXTURE_2D ON\n"
          "      Texture2D { file \"no-such-wood.png\" }\n"
          "    }\n"
          "  }\n"
          "}\n");
  ASSERT_TRUE(window->loadScene(path("textured.osg").c_str()));
  const std::string report = ViewerWindowProbe::statusBar(window)->getStatusLine()->getNormalText().text();
  // rfind with position 0 can only match at the very start, so this tests for a prefix.
  EXPECT_EQ(report.rfind("Loaded textured.osg: ", 0), 0u) << report;
  EXPECT_NE(report.find("(warning: "), std::string::npos) << report;
  EXPECT_NE(report.find("no-such-wood.png"), std::string::npos) << report;
}

TEST_F(Documents, ASuccessfulSaveSaysWhereInTheStatusLine) {
  openThroughDialog(sceneFile("saved.osg"));
  changeDocument();
  command(ViewerWindow::ID_SAVE);
  EXPECT_EQ(ViewerWindowProbe::statusBar(window)->getStatusLine()->getNormalText(),
            FXString(("Saved " + path("saved.osg")).c_str()));

  // Index 2 is the *.osgt pattern, so the typed name "copy" is written as copy.osgt, and the
  // status line has to give that final name.
  ModalResponder responder(ModalResponder::chooseFile(path("copy"), 2));
  EXPECT_TRUE(window->saveSceneAs());
  EXPECT_EQ(ViewerWindowProbe::statusBar(window)->getStatusLine()->getNormalText(),
            FXString(("Saved " + path("copy.osgt")).c_str()));
}

// The file's permission bits are what the toolkit's readability test looks
// at, so a file without any read bit counts as read protected also for root.
TEST_F(Documents, AReadProtectedFileIsRefusedAndTheDialogComesBack) {
  const std::string locked = sceneFile("locked.osg", "locked");
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  const std::string open = sceneFile("open.osg", "open");
  const std::string protectedText = "The file [" + locked + "] is read protected.  ";

  // After the error box the same Open dialog returns, so three answers are needed: the locked
  // file, OK, and then Cancel, which makes openScene return false.
  ModalResponder thenCancel({ModalResponder::chooseFile(locked), ok, cancel});
  EXPECT_FALSE(window->openScene());
  ASSERT_EQ(thenCancel.answered(), 3u);
  expectBox(thenCancel, 1, "Load Error", protectedText);
  EXPECT_EQ(thenCancel.titles[2], "Load Scene Data");
  // Nothing was loaded: the root is still the one the new window came with, and there is no file
  // name.
  EXPECT_EQ(window->getDocument()->getRoot()->getName(), "Root");
  EXPECT_EQ(window->getDocument()->getFilename(), FXString(""));

  DialogView again;
  ModalResponder thenAnother({ModalResponder::chooseFile(locked), ok, noting(again, ModalResponder::chooseFile(open))});
  EXPECT_TRUE(window->openScene());
  ASSERT_EQ(thenAnother.answered(), 3u);
  expectBox(thenAnother, 1, "Load Error", protectedText);
  EXPECT_EQ(again.directory, directory);  // the same dialog, where it was
  EXPECT_EQ(window->getDocument()->getRoot()->getName(), "open");
  EXPECT_EQ(window->getDocument()->getFilename(), FXString(open.c_str()));
}

TEST_F(Documents, TheOpenDialogStillOpensWhenTheRememberedDirectoryIsGone) {
  ViewerWindowProbe::setLoadScenePath(window, (directory + "/vanished").c_str());
  ModalResponder responder(cancel);
  command(ViewerWindow::ID_OPEN);
  ASSERT_EQ(responder.answered(), 1u);
  EXPECT_EQ(responder.titles[0], "Load Scene Data");
  // Cancelling does not touch the remembered folder, even one that no longer exists.
  EXPECT_EQ(window->getLoadScenePath(), FXString((directory + "/vanished").c_str()));
}

// Tries each way through the save question that precedes Open. The expected flags say whether the
// current scene reached the disk and whether the next one was loaded; the document may lose its
// modified mark only in one of these ways.
TEST_F(Documents, OpenAsksAboutUnsavedChangesFirst) {
  struct Case {
    std::string name;
    std::vector<ModalResponder::Action> answers;
    std::vector<std::string> patternsShown;  // of each file dialog, in order
    bool savedFirst;
    bool opened;
  };
  const std::string saved = path("saved.osg");
  const std::string next = sceneFile("next.osg", "next");
  DialogView first, second;
  // A directory that is there when the file is chosen and gone when it is written.
  const std::string vanishing = path("vanishing");
  ASSERT_EQ(mkdir(vanishing.c_str(), 0755), 0);
  putFile(vanishing + "/saved.osg", "the earlier file\n");
  // Runs while the overwrite question is up. The file had to exist for the question to appear, and
  // its directory is removed before Yes is pressed, so the write itself meets ENOENT.
  const ModalResponder::Action vanishThenOverwrite = [&](FXTopWindow* box) {
    EXPECT_EQ(std::system(("rm -rf '" + vanishing + "'").c_str()), 0);
    yes(box);
  };
  const std::vector<Case> cases = {
      {"cancel", {cancelBox}, {}, false, false},
      {"no", {no, noting(first, ModalResponder::chooseFile(next))}, {openPatterns()}, false, true},
      {"yes, then cancel saving", {yes, noting(first, cancel)}, {SAVE_PATTERNS}, false, false},
      {"yes, then save", {yes, noting(first, ModalResponder::chooseFile(saved)), noting(second, ModalResponder::chooseFile(next))},
       {SAVE_PATTERNS, openPatterns()}, true, true},
      {"yes, then the directory vanishes before the write",
       {yes, noting(first, ModalResponder::chooseFile(vanishing + "/saved.osg")), vanishThenOverwrite, ok}, {SAVE_PATTERNS}, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene without a file name makes Yes lead to the save dialog and not straight to a
    // write. The change afterwards is what brings up the save question.
    window->getDocument()->newScene(new osg::Group);
    changeDocument();
    // The actions stored in the table refer to these two views, so they are emptied for each case;
    // otherwise a dialog that never came could pass with the notes of an earlier one.
    first = second = DialogView();
    ModalResponder responder(c.answers);
    command(ViewerWindow::ID_OPEN);
    EXPECT_FALSE(responder.forced) << "a dialog came up that should not have";
    ASSERT_EQ(responder.answered(), c.answers.size());
    expectBox(responder, 0, "Save Changes", SAVE_CHANGES);
    const DialogView* views[] = {&first, &second};
    for (size_t i = 0; i < c.patternsShown.size(); ++i) {
      const bool saving = c.patternsShown[i] == SAVE_PATTERNS;
      // Box 0 is the save question, so the file dialog numbered i is box i + 1.
      EXPECT_EQ(responder.titles[i + 1], saving ? "Save Scene Data" : "Load Scene Data");
      EXPECT_EQ(views[i]->patterns, c.patternsShown[i]);
    }
    EXPECT_EQ(exists(saved), c.savedFirst);
    EXPECT_EQ(window->getDocument()->getFilename() == FXString(next.c_str()), c.opened);
    EXPECT_EQ(window->getDocument()->isModified(), !c.opened && !c.savedFirst);
    // Only the case of the vanishing directory has four answers: Yes, the file, the overwrite
    // question and the error. A further case with four would be checked here too.
    if (c.answers.size() == 4) {
      EXPECT_EQ(responder.titles[2], "File Already Exists");
      expectBox(responder, 3, "Save Error", errorText("save", vanishing + "/saved.osg", ENOENT));
    }
    // A file left by one case would raise an overwrite question in the next and make its check for
    // a saved file pass wrongly.
    unlink(saved.c_str());
  }
}

TEST_F(Documents, SaveAsAddsThePatternsExtensionAndMakesTheFileTheDocument) {
  struct Case {
    std::string typed;
    int pattern;
    std::string written;
  };
  // The pattern supplies the extension only where the typed name has none: other.osgb keeps its
  // own although *.osga is chosen. A name ending in a dot counts as having none and gets the whole
  // ".osg" added, hence the two dots in "dotted..osg".
  const std::vector<Case> cases = {
      {"scene", 0, "scene.osg"},
      {"scene", 1, "scene.osga"},
      {"other.osgb", 1, "other.osgb"},
      {"dotted.", 0, "dotted..osg"},
  };
  ASSERT_TRUE(mkdir(path("start").c_str(), 0755) == 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    window->getDocument()->newScene(new osg::Group);
    ViewerWindowProbe::setLoadScenePath(window, path("start").c_str());
    // Gives the root the name of the expected file, so that reading it back shows that this very
    // scene was written and not one from an earlier case. It also marks the document as changed,
    // which the save must clear.
    SceneEdits(*window->getDocument()).rename(window->getDocument()->getRoot(), c.written);
    DialogView shown;
    ModalResponder responder(noting(shown, ModalResponder::chooseFile(path(c.typed), c.pattern)));
    EXPECT_TRUE(window->saveSceneAs());
    ASSERT_EQ(responder.answered(), 1u);
    EXPECT_EQ(responder.titles[0], "Save Scene Data");
    EXPECT_EQ(shown.patterns, SAVE_PATTERNS);
    EXPECT_EQ(shown.directory, path("start"));
    osg::ref_ptr<osg::Node> back = osgDB::readNodeFile(path(c.written));
    ASSERT_TRUE(back.valid());
    EXPECT_EQ(back->getName(), c.written);
    EXPECT_EQ(window->getDocument()->getFilename(), FXString(path(c.written).c_str()));
    // A successful save moves the remembered folder from "start" to the directory written to.
    EXPECT_EQ(window->getLoadScenePath(), FXString(directory.c_str()));
    EXPECT_FALSE(window->getDocument()->isModified());
  }
  // The name exactly as typed must not have been created beside the one with its extension.
  EXPECT_FALSE(exists(path("scene")));
}

TEST_F(Documents, SaveAsStartsAtTheCurrentFile) {
  openThroughDialog(sceneFile("current.osg"));
  // Makes the remembered folder differ from the file's, so that the directory shown can only come
  // from the current file.
  ViewerWindowProbe::setLoadScenePath(window, testHome().c_str());
  DialogView shown;
  ModalResponder responder(noting(shown, cancel));
  EXPECT_FALSE(window->saveSceneAs());
  EXPECT_EQ(shown.directory, directory);
  EXPECT_EQ(shown.filename, path("current.osg"));
}

// The question must name the file that would be written, extension included, while the dialog that
// returns after No shows the name as the user typed it: "taken" is typed, taken.osg is asked
// about, and "taken" is there again.
TEST_F(Documents, OverwritingAsksAndNoBringsTheDialogBackWithTheName) {
  const std::string target = path("taken.osg");
  putFile(target, "the user's earlier file\n");
  SceneEdits(*window->getDocument()).rename(window->getDocument()->getRoot(), "new content");
  const std::string question = "Overwrite existing file [" + target + "]?  ";

  DialogView again;
  ModalResponder refused({ModalResponder::chooseFile(path("taken")), no, noting(again, cancel)});
  EXPECT_FALSE(window->saveSceneAs());
  ASSERT_EQ(refused.answered(), 3u);
  expectBox(refused, 1, "File Already Exists", question);
  EXPECT_EQ(refused.titles[2], "Save Scene Data");
  EXPECT_EQ(again.filename, path("taken"));
  // No leaves the disk and the document alone: the earlier bytes, the change mark and the empty
  // file name all remain.
  EXPECT_EQ(contents(target), "the user's earlier file\n");
  EXPECT_TRUE(window->getDocument()->isModified());
  EXPECT_EQ(window->getDocument()->getFilename(), FXString(""));

  ModalResponder accepted({ModalResponder::chooseFile(target), yes});
  EXPECT_TRUE(window->saveSceneAs());
  expectBox(accepted, 1, "File Already Exists", question);
  osg::ref_ptr<osg::Node> back = osgDB::readNodeFile(target);
  ASSERT_TRUE(back.valid());
  EXPECT_EQ(back->getName(), "new content");
  EXPECT_EQ(window->getDocument()->getFilename(), FXString(target.c_str()));
}

TEST_F(Documents, SaveWritesTheFileAndIsEnabledOnlyWithUnsavedChanges) {
  const std::string file = sceneFile("kept.osg");
  openThroughDialog(file);
  EXPECT_FALSE(saveEnabled());
  SceneEdits(*window->getDocument()).rename(window->getDocument()->getRoot(), "edited");
  EXPECT_TRUE(saveEnabled());
  // The document has a file, so Save writes without raising a dialog and no responder is needed.
  command(ViewerWindow::ID_SAVE);
  EXPECT_FALSE(window->getDocument()->isModified());
  EXPECT_FALSE(saveEnabled());
  osg::ref_ptr<osg::Node> back = osgDB::readNodeFile(file);
  ASSERT_TRUE(back.valid());
  EXPECT_EQ(back->getName(), "edited");
  EXPECT_TRUE(titleBecomes("Scene Graph Editor - [kept.osg - " + directory + "]"));
}

// A scene that came from no file has nowhere to be saved: Save asks where.
TEST_F(Documents, SaveWithoutAFileAsksForOneLikeSaveAs) {
  SceneEdits(*window->getDocument()).rename(window->getDocument()->getRoot(), "edited root");
  DialogView shown;
  ModalResponder responder(noting(shown, ModalResponder::chooseFile(path("first"))));
  command(ViewerWindow::ID_SAVE);
  ASSERT_EQ(responder.answered(), 1u);
  EXPECT_EQ(responder.titles[0], "Save Scene Data");
  EXPECT_EQ(shown.patterns, SAVE_PATTERNS);
  EXPECT_EQ(window->getDocument()->getFilename(), FXString(path("first.osg").c_str()));
  EXPECT_FALSE(window->getDocument()->isModified());
  osg::ref_ptr<osg::Node> back = osgDB::readNodeFile(path("first.osg"));
  ASSERT_TRUE(back.valid());
  EXPECT_EQ(back->getName(), "edited root");
}

// Makes saving fail for different reasons and checks after each that the error box gives the right
// reason, that earlier files keep their bytes, and that the document keeps its file name, its
// change mark and the remembered folder.
TEST_F(Documents, AFailedSaveShowsTheErrorAndKeepsTheEarlierFile) {
  const std::string earlier = "the user's earlier file\n";
  const std::string existing = path("existing.osg");
  osg::ref_ptr<osg::Geode> big = new osg::Geode;
  std::vector<osg::Vec3> vertices;
  // The 20000 vertices of three 4-byte floats hold 240000 bytes of data, far more than the 65536
  // bytes allowed in the cases that run out of room, so that the write is cut off partway.
  for (int i = 0; i < 20000; ++i) vertices.push_back(osg::Vec3(i, -i, 0.5f * i));
  big->addDrawable(makeGeometry("big", vertices).get());
  // This reference keeps the scene alive while the document is given it anew for each case.
  osg::ref_ptr<osg::Node> scene = window->getDocument()->getRoot();
  scene->asGroup()->addChild(big.get());

  struct Case {
    std::string name;
    std::string target;  // the file named in the error box
    int error;
    bool throughSaveAs;  // else File > Save of the current file
    rlim_t sizeLimit;    // 0: none
  };
  const std::vector<Case> cases = {
      {"missing directory", path("missing/scene.osg"), ENOENT, false, 0},
      {"unknown format", path("scene.noformat"), ENOTSUP, true, 0},
      {"out of room", existing, EFBIG, false, 64 * 1024},
      {"out of room in an archive", path("existing.osga"), EFBIG, true, 64 * 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    putFile(existing, earlier);
    putFile(path("existing.osga"), earlier);
    // With Save the target is the document's own file. With Save As the document belongs to
    // existing.osg and the target is typed into the dialog, so a failure must leave the file name
    // at existing.osg.
    const std::string current = c.throughSaveAs ? existing : c.target;
    window->getDocument()->newScene(scene.get(), current.c_str());
    ViewerWindowProbe::setLoadScenePath(window, testHome().c_str());
    changeDocument();
    std::vector<ModalResponder::Action> answers;
    if (c.throughSaveAs) answers.push_back(ModalResponder::chooseFile(c.target));
    // The overwrite question comes only for a target that exists, which here means the archive.
    // The four cases thus need 1, 2, 1 and 3 answers, with the error box last each time.
    if (c.throughSaveAs && exists(c.target)) answers.push_back(yes);
    answers.push_back(ok);
    ModalResponder responder(answers);
    {
      // The limit holds for the whole process, so it ends with this block, before the next case
      // writes its files again.
      std::unique_ptr<FileSizeLimit> limit(c.sizeLimit ? new FileSizeLimit(c.sizeLimit) : nullptr);
      command(c.throughSaveAs ? ViewerWindow::ID_SAVEAS : ViewerWindow::ID_SAVE);
    }
    ASSERT_EQ(responder.answered(), answers.size());
    const std::string formats =
        c.error == ENOTSUP ? "\nThe editor writes scenes as .osg, .osga, .osgt, .osgb, .osgx, .ive, .obj and .stl.  \n" : "";
    expectBox(responder, answers.size() - 1, "Save Error", errorText("save", c.target, c.error) + formats);
    EXPECT_TRUE(contents(existing) == earlier);
    EXPECT_TRUE(contents(path("existing.osga")) == earlier);
    EXPECT_TRUE(window->getDocument()->isModified());
    EXPECT_EQ(window->getDocument()->getFilename(), FXString(current.c_str()));
    EXPECT_EQ(window->getLoadScenePath(), FXString(testHome().c_str()));
  }
  // Collects what is on the disk after all cases: the two earlier files have to be there, and the
  // refused format must not have left a file.
  std::vector<std::string> left;
  for (const char* name : {"existing.osg", "existing.osga", "scene.noformat"})
    if (exists(path(name))) left.push_back(name);
  EXPECT_EQ(left, (std::vector<std::string>{"existing.osg", "existing.osga"}));
}

// The edited scene goes out in both offered formats and comes back, with
// the edits, through the library and through its converter program.
TEST_F(Documents, AnEditedRealSceneSavesInBothFormatsForOtherPrograms) {
  const std::string cow = sharedScene("cow.osg");
  if (cow.empty()) GTEST_SKIP() << "no sample scene";
  openThroughDialog(cow);
  osg::Geometry* geometry = nullptr;
  // Finds the first geometry of a scene. The result is a reference to the caller's pointer, which
  // must be null at the start, since the loop stops as soon as it is set; geodes visited later
  // then change nothing.
  struct Finder : osg::NodeVisitor {
    osg::Geometry*& found;
    explicit Finder(osg::Geometry*& found) : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN), found(found) {}
    void apply(osg::Geode& geode) override {
      for (unsigned int i = 0; i < geode.getNumDrawables() && !found; ++i) found = geode.getDrawable(i)->asGeometry();
    }
  } finder(geometry);
  window->getDocument()->getRoot()->accept(finder);
  ASSERT_NE(geometry, nullptr);
  osg::Vec3Array* vertices = dynamic_cast<osg::Vec3Array*>(geometry->getVertexArray());
  ASSERT_TRUE(vertices && !vertices->empty());
  // These values are exact in binary, so writing them as decimal text and reading them back gives
  // equal floats and the comparison needs no tolerance.
  const osg::Vec3 moved(12.5f, -3.25f, 7.0f);
  (*vertices)[0] = moved;
  SceneEdits(*window->getDocument()).rename(window->getDocument()->getRoot(), "renamed cow");

  const bool haveConverter = std::system("command -v osgconv >/dev/null 2>&1") == 0;
  for (const char* name : {"edited.osg", "edited.osga"}) {
    SCOPED_TRACE(name);
    // The save in the previous round cleared the modified flag; setting it again gives the check
    // after this save something to prove.
    changeDocument();
    ModalResponder responder(ModalResponder::chooseFile(path(name)));
    command(ViewerWindow::ID_SAVEAS);
    ASSERT_EQ(responder.answered(), 1u);
    ASSERT_FALSE(window->getDocument()->isModified());

    std::vector<std::string> readers = {path(name)};
    if (haveConverter) {
      const std::string converted = path(std::string(name) + ".converted.osgt");
      // Without osgconv this step is left out, and the test still passes on what the library alone
      // reads back.
      const std::string run = "osgconv '" + path(name) + "' '" + converted + "' >/dev/null 2>&1";
      EXPECT_EQ(std::system(run.c_str()), 0);
      readers.push_back(converted);
    }
    for (const std::string& file : readers) {
      SCOPED_TRACE(file);
      osg::ref_ptr<osg::Node> back = osgDB::readNodeFile(file);
      ASSERT_TRUE(back.valid());
      EXPECT_EQ(back->getName(), "renamed cow");
      osg::Geometry* backGeometry = nullptr;
      Finder backFinder(backGeometry);
      back->accept(backFinder);
      ASSERT_NE(backGeometry, nullptr);
      const osg::Vec3Array* backVertices = dynamic_cast<const osg::Vec3Array*>(backGeometry->getVertexArray());
      ASSERT_TRUE(backVertices && !backVertices->empty());
      EXPECT_EQ((*backVertices)[0], moved);
    }
  }
  if (!haveConverter) std::fprintf(stderr, "note: osgconv is not installed; only the library read the files back\n");
}

// Adds what the quit tests need: a running event loop to deliver the message in, and access to the
// stored settings.
class Quitting : public Documents {
protected:
  // Any value other than the exit code 0 would do; it tells a loop stopped by the test from one
  // ended by the editor.
  enum { STILL_RUNNING = 99 };

  // Deliver the message from inside a running event loop, as the menu or
  // the window manager would; the loop's result tells whether the handler
  // ended it (with its exit code) or the program was still running after.
  int deliverInLoop(FXSelector message) {
    // Declared before the call that fills it, so that it outlives that call's lambda. If the
    // handler has ended the loop, the unfired timeout is removed when this goes out of scope.
    std::unique_ptr<LoopCall> giveUp;
    LoopCall deliver(
        [&] {
          window->handle(window, message, NULL);
          // The 100 ms begin only after the handler has returned, so time spent in its dialogs
          // does not count. If the handler stopped the loop, run returns its code; if not, this
          // timeout stops it with 99, and the test fails or passes on that value without hanging.
          giveUp.reset(new LoopCall([] { testApp()->stop(STILL_RUNNING); }, 100));
        },
        1);
    return testApp()->run();
  }

  static std::string settingsFileText() {
    return contents(testHome() + "/.foxrc/Halvorne/Halvorne");
  }

  // Takes the entry out of the registry in memory and writes the file, so that a value found later
  // can only come from the quit under test.
  static void forgetSetting() {
    testApp()->reg().deleteEntry("SETTINGS", "loadscenepath");
    testApp()->reg().write();
  }
};

// Sends both messages through the same six cases, so that the menu command and the window's close
// button are held to the same behaviour: only an exit stores the folder, and a cancelled or failed
// save keeps the editor running.
TEST_F(Quitting, QuitAndTheCloseButtonAskThenStoreTheDirectoryAndExit) {
  struct Case {
    std::string name;
    bool modified;
    std::vector<ModalResponder::Action> answers;
    bool exits;
    bool saves;
    rlim_t sizeLimit;  // 0: none
  };
  const std::string saved = path("saved.osg");
  const std::vector<Case> cases = {
      {"no changes", false, {}, true, false, 0},
      {"cancel", true, {cancelBox}, false, false, 0},
      {"no", true, {no}, true, false, 0},
      {"yes, then cancel saving", true, {yes, cancel}, false, false, 0},
      {"yes, then save", true, {yes, ModalResponder::chooseFile(saved)}, true, true, 0},
      {"yes, then the disk refuses the write", true, {yes, ModalResponder::chooseFile(saved), ok}, false, false, 16},
  };
  const std::pair<std::string, FXSelector> messages[] = {{"File > Quit", FXSEL(SEL_COMMAND, ViewerWindow::ID_QUIT)},
                                                         {"close button", FXSEL(SEL_CLOSE, 0)}};
  for (const auto& message : messages) {
    for (const Case& c : cases) {
      SCOPED_TRACE(message.first + ": " + c.name);
      forgetSetting();
      unlink(saved.c_str());
      window->getDocument()->newScene(new osg::Group);
      ViewerWindowProbe::setLoadScenePath(window, testHome().c_str());
      if (c.modified) changeDocument();
      ModalResponder responder(c.answers);
      int result;
      {
        std::unique_ptr<FileSizeLimit> limit(c.sizeLimit ? new FileSizeLimit(c.sizeLimit) : nullptr);
        // The size limit covers only the run of the loop. 16 bytes are too few for even an empty
        // scene, so the write after Yes fails and the third box is the error.
        result = deliverInLoop(message.second);
      }
      EXPECT_FALSE(responder.forced);
      ASSERT_EQ(responder.answered(), c.answers.size());
      if (c.modified) expectBox(responder, 0, "Save Changes", SAVE_CHANGES);
      if (c.sizeLimit) expectBox(responder, 2, "Save Error", errorText("save", saved, EFBIG));
      EXPECT_EQ(result, c.exits ? 0 : int(STILL_RUNNING));
      // Answering No ends the program but does not touch the document, which therefore still
      // counts as modified; only a completed save clears it.
      EXPECT_EQ(window->getDocument()->isModified(), c.modified && !c.saves);
      EXPECT_EQ(exists(saved), c.saves);
      EXPECT_TRUE(window->shown());
      // Saving through the dialog moves the remembered folder to the file's directory, so the quit
      // after it stores that one; otherwise the folder set at the start of the case is stored.
      const std::string remembered = c.saves ? directory : testHome();
      if (c.exits) {
        EXPECT_STREQ(testApp()->reg().readStringEntry("SETTINGS", "loadscenepath", "<none>"), remembered.c_str());
        EXPECT_NE(settingsFileText().find("loadscenepath=" + remembered + "\n"), std::string::npos)
            << settingsFileText();
      } else {
        // An editor that keeps running must not have written the setting; the entry was deleted at
        // the start of the case.
        EXPECT_FALSE(testApp()->reg().existingEntry("SETTINGS", "loadscenepath"));
      }
    }
  }
  // Removes the entry the last cases stored, so that it does not reach tests that run afterwards.
  forgetSetting();
}

// A file the user may not write is refused as an in-place write would
// refuse it; a test run as root meets the file as another user.
TEST_F(Documents, SavingOverAFileTheUserMayNotWriteIsRefused) {
  const std::string file = sceneFile("not-mine.osg", "the owner's scene");
  const std::string earlier = contents(file);
  // Anyone may create files in the directory, so a refusal can only come from the permissions of
  // the file itself. A save that merely replaced the file by a new one would succeed here and fail
  // the test.
  ASSERT_EQ(chmod(directory.c_str(), 0777), 0);
  // Root is not held back by permission bits. As root the test keeps the file writable for its
  // owner and saves as another user, for whom 0644 allows only reading; as an ordinary user it
  // removes its own write permission with 0444.
  ASSERT_EQ(chmod(file.c_str(), geteuid() == 0 ? 0644 : 0444), 0);
  window->getDocument()->newScene(new osg::Group, file.c_str());
  changeDocument();
  ModalResponder responder(ok);
  {
    // The other identity lasts only for the save, so that the checks below and the clean-up run as
    // the user who made the files.
    std::unique_ptr<FileSystemUser> other(geteuid() == 0 ? new FileSystemUser(FileSystemUser::NOBODY,
                                                                              FileSystemUser::NOBODY)
                                                         : nullptr);
    command(ViewerWindow::ID_SAVE);
  }
  expectBox(responder, 0, "Save Error", errorText("save", file, EACCES));
  EXPECT_NE(responder.texts[0].find("Permission denied"), std::string::npos);
  EXPECT_TRUE(contents(file) == earlier);
  EXPECT_TRUE(window->getDocument()->isModified());
}

// The toolkit's box is as wide as its longest line: a long path is broken
// into lines, so that the reason and the button stay on the screen.
TEST_F(Documents, TheSaveErrorOfALongPathFitsOnTheScreen) {
  // Adds 29 bytes at a time until the path has 1500 or more. Each folder name stays short and the
  // whole stays below Linux's limit of 4096, so the system reports a missing directory and not a
  // name that is too long.
  std::string missing = directory;
  while (missing.size() < 1500) missing += "/a-folder-that-was-never-made";
  const std::string file = missing + "/scene.osg";
  window->getDocument()->newScene(new osg::Group, file.c_str());
  changeDocument();
  FXRootWindow* screen = window->getApp()->getRootWindow();
  // The starting values of -1 fail the checks for the left edges if the box never came up or held
  // no button.
  FXint boxLeft = -1, boxRight = -1, buttonLeft = -1, buttonRight = -1, buttonY = 0;
  ModalResponder responder([&](FXTopWindow* box) {
    boxLeft = box->getX();
    boxRight = box->getX() + box->getWidth();
    if (FXWindow* button = findChild(box, &FXButton::metaClass)) {
      // The button's position is relative to its parent, so its origin is converted to screen
      // coordinates before it is compared with the screen's width. This has to happen while the
      // box is still open.
      button->translateCoordinatesTo(buttonLeft, buttonY, screen, 0, 0);
      buttonRight = buttonLeft + button->getWidth();
    }
    ok(box);
  });
  command(ViewerWindow::ID_SAVE);
  ASSERT_EQ(responder.answered(), 1u);
  EXPECT_EQ(responder.titles[0], "Save Error");
  EXPECT_GE(boxLeft, 0);
  EXPECT_LE(boxRight, screen->getWidth());
  EXPECT_GE(buttonLeft, 0);
  EXPECT_LE(buttonRight, screen->getWidth());
  std::string shown = responder.texts[0], meant = errorText("save", file, ENOENT);
  // The box may break the path at places this test does not fix. With all line breaks taken out of
  // both texts, the comparison shows that no other character was added or lost.
  shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());
  meant.erase(std::remove(meant.begin(), meant.end(), '\n'), meant.end());
  EXPECT_EQ(shown, meant);
}

// A save that writes a new file beside the old one and renames it cannot work in such a directory,
// although the file itself may be written. The document must still be saved.
TEST_F(Documents, AWritableFileInADirectoryThatRefusesNewFilesIsSaved) {
  const std::string file = sceneFile("locked-in.osg", "before");
  openThroughDialog(file);
  SceneEdits(*window->getDocument()).rename(window->getDocument()->getRoot(), "after");
  // The immutable attribute on a directory stops entries from being added, removed or renamed, but
  // leaves the contents of existing files writable.
  if (std::system(("chattr +i '" + directory + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "no way to make a directory refuse new files here (the immutable attribute takes root)";
  // No box is expected; the answer is there so that an error box would be closed and reported
  // below and not hold up the test.
  ModalResponder responder(ok);
  command(ViewerWindow::ID_SAVE);
  // The attribute is cleared before any ASSERT can leave the test, because TearDown could not
  // delete the directory with it set.
  EXPECT_EQ(std::system(("chattr -i '" + directory + "'").c_str()), 0);
  EXPECT_EQ(responder.answered(), 0u) << (responder.texts.empty() ? "" : responder.texts[0]);
  EXPECT_FALSE(window->getDocument()->isModified());
  osg::ref_ptr<osg::Node> back = osgDB::readNodeFile(file);
  ASSERT_TRUE(back.valid());
  EXPECT_EQ(back->getName(), "after");
}

// Works on the recovery copies. The document writes them from its event loop after a change, so
// the tests poll for them with a time limit instead of looking once.
class Recovery : public Documents {
protected:
  std::string copies;  // the editor's recovery directory

  void SetUp() override {
    Documents::SetUp();
    copies = RecoveryStore::defaultDirectory();
    ASSERT_EQ(copies, testHome() + "/.local/share/scene-graph-editor");
  }
  void TearDown() override {
    Documents::TearDown();
    ASSERT_EQ(std::system(("rm -rf '" + copies + "'").c_str()), 0);
  }

  // Asks a fresh store for the same directory, so the answer comes from the disk and not from the
  // document's own state.
  bool ownCopy() const { return RecoveryStore(copies).hasCopy(); }

  std::string ownCopyName() const {
    osg::ref_ptr<osg::Node> node = RecoveryStore::read({RecoveryStore(copies).ownScene(), "", "", true});
    // The substitute text makes the function usable for polling: as long as no copy can be read,
    // it simply differs from the awaited name.
    return node.valid() ? node->getName() : "<nothing read>";
  }

  // Rename the scene's top node through its Name field.
  void renameTop(const std::string& name) {
    // Selecting the item first makes the panel show the top node. setText alone changes only the
    // field's text; the Return that follows is what applies it to the node.
    window->handle(window->getSceneTree(), FXSEL(SEL_SELECTED, ViewerWindow::ID_SCENE_TREE),
                   window->getSceneTree()->getFirstItem());
    PanelsProbe::nodeNameField(window)->setText(name.c_str());
    pressReturn(PanelsProbe::nodeNameField(window));
    ASSERT_TRUE(window->getDocument()->isModified());
  }
};

TEST_F(Recovery, AChangeIsCopiedWithinSecondsAndSavingRemovesTheCopy) {
  openThroughDialog(sceneFile("doc.osg", "original"));
  renameTop("changed");
  EXPECT_TRUE(runUntil("the recovery copy", [&] { return ownCopy(); }, 5000));
  EXPECT_EQ(ownCopyName(), "changed");
  renameTop("changed again");
  // A copy already exists from the first change, so waiting for its existence would succeed at
  // once. Only the name inside shows that it was replaced.
  EXPECT_TRUE(runUntil("the copy of the second change", [&] { return ownCopyName() == "changed again"; }, 5000));

  command(ViewerWindow::ID_SAVE);
  ASSERT_FALSE(window->getDocument()->isModified());
  EXPECT_FALSE(ownCopy());
  ASSERT_TRUE(catchUp());
  EXPECT_FALSE(ownCopy()) << "no copy is written for a saved scene";
}

// The copy is the document as it is now, undo and redo included; back at
// the saved state there is nothing to recover, and no copy is due.
TEST_F(Recovery, TheCopyFollowsUndoAndRedoAndGoesAtTheSavedState) {
  openThroughDialog(sceneFile("doc.osg", "original"));
  // Two renames make two steps in the history: one undo leads to "first", which still differs from
  // the file, and the second to "original", the saved state.
  renameTop("first");
  renameTop("second");
  ASSERT_TRUE(runUntil("the copy of the second name", [&] { return ownCopyName() == "second"; }, 5000));
  window->getDocument()->getHistory().undo();
  EXPECT_TRUE(runUntil("the copy of the first name", [&] { return ownCopyName() == "first"; }, 5000));

  window->getDocument()->getHistory().undo();
  ASSERT_FALSE(window->getDocument()->isModified());
  EXPECT_TRUE(runUntil("the copy to go", [&] { return !ownCopy(); }, 5000));
  ASSERT_TRUE(catchUp());
  // A timer still pending would write a copy of an unmodified document a little later, after the
  // check that the copy is gone had passed.
  EXPECT_FALSE(testApp()->hasTimeout(window->getDocument(), SceneDocument::ID_RECOVERY_TIMER)) << "a copy is due";

  window->getDocument()->getHistory().redo();
  EXPECT_TRUE(runUntil("the copy of the redone name", [&] { return ownCopyName() == "first"; }, 5000));
}

// The writer process works on the scene as it was when it began; an undo
// back to the saved state while it writes must not leave its copy behind.
TEST_F(Recovery, UndoingToTheSavedStateWhileTheCopyIsWrittenLeavesNoCopy) {
  openThroughDialog(sceneFile("doc.osg", "original"));
  renameTop("undone");
  // A positive value means that a writer process is running. The undo must come while it does, so
  // the test waits for its start and not for the finished copy.
  ASSERT_TRUE(runUntil("the copy's writer", [&] { return window->getDocument()->getRecoveryWriter() > 0; }, 5000));
  window->getDocument()->getHistory().undo();
  ASSERT_FALSE(window->getDocument()->isModified());
  EXPECT_TRUE(runUntil("the writer's end", [&] { return window->getDocument()->getRecoveryWriter() <= 0; }, 5000));
  // Gives the event loop a further turn after the writer's end, so that a copy delivered late
  // would be seen by the check below.
  ASSERT_TRUE(catchUp());
  EXPECT_FALSE(ownCopy());
}

TEST_F(Recovery, QuittingWithoutSavingRemovesTheCopy) {
  renameTop("thrown away");
  ASSERT_TRUE(runUntil("the recovery copy", [&] { return ownCopy(); }, 5000));
  ModalResponder responder(no);
  std::unique_ptr<LoopCall> giveUp;
  LoopCall quit([&] {
    command(ViewerWindow::ID_QUIT);
    // If the quit did not end the loop, this stops it with 1 after 100 ms, so the comparison with
    // 0 fails and the test does not hang.
    giveUp.reset(new LoopCall([] { testApp()->stop(1); }, 100));
  }, 1);
  EXPECT_EQ(testApp()->run(), 0);
  EXPECT_FALSE(ownCopy());
}

// The question comes once per copy an ended editor left; Yes shows its
// scene as the document it was, with its changes unsaved.
TEST_F(Recovery, AnOrphanIsOfferedAndTheAnswerDecidesItsFate) {
  window->createView("second", false, 0, 0, 0.5, 0.5);
  const std::string document = path("left.osg");
  struct Case {
    std::string name;
    ModalResponder::Action answer;
    bool restored;
  };
  // Yes comes last because the checks after the loop look at the restored scene.
  const std::vector<Case> cases = {{"cancel", cancelBox, false}, {"no", no, false}, {"yes", yes, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OtherEditor ended(copies, "left behind", document);
    // Only the copy of an editor that has ended is an orphan, so the other editor must end before
    // the question is asked.
    ended.end();
    const std::string rootBefore = window->getDocument()->getRoot()->getName();
    ModalResponder responder(c.answer);
    EXPECT_EQ(window->offerRecovery(), c.restored);
    expectBox(responder, 0, "Recover Scene", recoveryQuestion(document.c_str()).text());
    EXPECT_EQ(window->getDocument()->getRoot()->getName(), c.restored ? "left behind" : rootBefore);
    EXPECT_EQ(window->getDocument()->isModified(), c.restored);
    // No discards the copy, Yes takes it over as this editor's own, and Cancel leaves it, so one
    // orphan remains only after Cancel.
    EXPECT_EQ(RecoveryStore(copies).orphans().size(), c.restored || c.name == "no" ? 0u : 1u);
    EXPECT_EQ(ownCopy(), c.restored);
    // Clears the copy that Cancel left; otherwise the next case would have two orphans to ask
    // about.
    for (const RecoveryStore::Copy& kept : RecoveryStore(copies).orphans()) RecoveryStore::remove(kept);
  }
  osg::Node* root = window->getDocument()->getRoot();
  for (unsigned int i = 0; i < canvas()->getNumViews(); ++i) EXPECT_EQ(canvas()->getView(i)->getSceneData(), root);
  EXPECT_EQ(window->getSceneTree()->getFirstItem()->getData(), static_cast<void*>(root));
  EXPECT_EQ(window->getDocument()->getFilename(), FXString(document.c_str()));
  EXPECT_TRUE(titleBecomes("Scene Graph Editor - [left.osg - " + directory + "]*"));
  EXPECT_EQ(ownCopyName(), "left behind");

  // Save writes it where it came from.
  command(ViewerWindow::ID_SAVE);
  osg::ref_ptr<osg::Node> back = osgDB::readNodeFile(document);
  ASSERT_TRUE(back.valid());
  EXPECT_EQ(back->getName(), "left behind");
  EXPECT_FALSE(ownCopy());
}

TEST_F(Recovery, ACopyThatCannotBeReadIsReportedAndKeptAside) {
  OtherEditor ended(copies, "damaged", "");
  ended.end();
  // at throws if there is no orphan, which fails the test here and not through a wrong path
  // further down.
  const RecoveryStore::Copy orphan = RecoveryStore(copies).orphans().at(0);
  const std::string whole = contents(orphan.scene);
  // Half of the bytes remain, so the copy still exists and is found but can no longer be read as a
  // scene.
  putFile(orphan.scene, whole.substr(0, whole.size() / 2));
  ModalResponder responder(yes);
  EXPECT_FALSE(window->offerRecovery());
  EXPECT_EQ(responder.answered(), 0u) << "a copy that cannot be read is not offered";
  EXPECT_EQ(window->getDocument()->getRoot()->getName(), "Root");
  EXPECT_FALSE(window->getDocument()->isModified());
  const std::string status = ViewerWindowProbe::statusBar(window)->getStatusLine()->getNormalText().text();
  const std::string start = "The recovery copy [" + orphan.scene + "] could not be read; it was kept as [" +
                            orphan.scene + ".unreadable-";
  EXPECT_EQ(status.substr(0, start.size()), start) << status;
  // Cuts the new file name out of the message. "kept as [" has 9 characters, and "]." closes the
  // message with 2, so the name starts 9 after the match and is the remaining length less 11.
  const std::string keptAs = status.substr(status.find("kept as [") + 9, status.size() - status.find("kept as [") - 11);
  EXPECT_TRUE(contents(keptAs) == whole.substr(0, whole.size() / 2)) << keptAs;
  // Under its new name the damaged copy no longer counts as an orphan, so it would not be reported
  // again at the next start.
  EXPECT_TRUE(RecoveryStore(copies).orphans().empty());
}
