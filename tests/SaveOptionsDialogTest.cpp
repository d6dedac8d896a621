#include <gtest/gtest.h>
#include <osg/Geode>
#include <osgDB/ReadFile>
#include <osgDB/WriteFile>
#include <unistd.h>

#include "FileContents.h"
#include "ModalResponder.h"
#include "SampleScenes.h"
#include "WindowFixture.h"
#include "window/SaveOptionsPanel.h"

using namespace FX;

namespace {

// The questions the save dialog shows for the name in it, as the toolkit's
// update of the dialog would make them.
SaveOptionsPanel* questionsOf(FXTopWindow* dialog) {
  SaveOptionsPanel* panel = dynamic_cast<SaveOptionsPanel*>(findChild(dialog, &SaveOptionsPanel::metaClass));
  if (panel) panel->handle(panel, FXSEL(SEL_UPDATE, SaveOptionsPanel::ID_FORMAT), NULL);
  return panel;
}

std::vector<FXListBox*> answerListsOf(SaveOptionsPanel* panel) {
  std::vector<FXListBox*> lists;
  for (FXWindow* child = panel->getFirst(); child; child = child->getNext())
    if (FXListBox* list = dynamic_cast<FXListBox*>(child)) lists.push_back(list);
  return lists;
}

// Name the file, note what the dialog asks and what is chosen in it, set
// one answer (question, choice; -1 for none) and accept.
ModalResponder::Action saveWith(const std::string& file, std::vector<int>& shown, int question = -1, int choice = 0) {
  return [file, &shown, question, choice](FXTopWindow* window) {
    FXFileDialog* dialog = dynamic_cast<FXFileDialog*>(window);
    ASSERT_TRUE(dialog) << "expected a file dialog, got \"" << window->getTitle().text() << "\"";
    dialog->setFilename(file.c_str());
    SaveOptionsPanel* panel = questionsOf(dialog);
    ASSERT_TRUE(panel) << "the dialog has no questions about the format";
    const std::vector<FXListBox*> lists = answerListsOf(panel);
    shown.clear();
    for (FXListBox* list : lists) shown.push_back(list->getCurrentItem());
    if (question >= 0 && question < static_cast<int>(lists.size())) lists[question]->setCurrentItem(choice);
    window->handle(window, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), NULL);
  };
}

class SaveOptionsDialog : public WindowFixture {
protected:
  std::string path(const std::string& name) const { return testHome() + "/" + name; }

  void SetUp() override {
    WindowFixture::SetUp();
    testApp()->reg().deleteSection("SAVE OPTIONS");
    scene = makeBoxScene();
    window->getDocument()->newScene(scene.get());
  }

  osg::ref_ptr<osg::Node> scene;
};

}

// The default keeps what the writer writes by itself; an answer is kept
// for its format, shown the next time and used by a plain Save too.
TEST_F(SaveOptionsDialog, TheAnswersForAFormatAreKeptAndEveryWriteOfItUsesThem) {
  const std::string plain = path("plain.osgb"), library = path("library.osgb"), packed = path("packed.osgb");
  for (const std::string& file : {plain, packed}) unlink(file.c_str());
  ASSERT_TRUE(osgDB::writeNodeFile(*scene, library));

  std::vector<int> shown;
  {
    ModalResponder responder(saveWith(plain, shown));
    EXPECT_TRUE(window->saveSceneAs());
    ASSERT_EQ(responder.answered(), 1u);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 0})) << "the binary format asks about images and compression";
  EXPECT_EQ(contents(plain), contents(library)) << "the default writes what the library writes by itself";

  {
    ModalResponder responder(saveWith(packed, shown, 1, 1));
    EXPECT_TRUE(window->saveSceneAs());
    ASSERT_EQ(responder.answered(), 1u);
  }
  const std::string compressed = contents(packed);
  EXPECT_NE(compressed, contents(library));
  EXPECT_LT(compressed.size(), contents(library).size());
  osg::ref_ptr<osg::Node> readBack = osgDB::readNodeFile(packed);
  ASSERT_TRUE(readBack.valid());
  EXPECT_EQ(readBack->getName(), "box");

  // File > Save of the document, now that file, writes it compressed again.
  unlink(packed.c_str());
  changeDocument();
  window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_SAVE), NULL);
  EXPECT_EQ(contents(packed), compressed);

  // The next dialog for the format starts with the answer; another format
  // has its own.
  const std::string text = path("text.osgt");
  ModalResponder responder({saveWith(path("again.osgb"), shown), saveWith(text, shown)});
  window->saveSceneAs();
  EXPECT_EQ(shown, (std::vector<int>{0, 1})) << "the osgb answers were not kept";
  window->saveSceneAs();
  EXPECT_EQ(shown, (std::vector<int>{0})) << "the text format asks about images only, as the writer decides";
  EXPECT_EQ(responder.answered(), 2u);
}
