#include <gtest/gtest.h>
#include <cstring>
#include <osg/Geode>
#include <osg/Texture2D>
#include <osgDB/ReadFile>
#include <osgDB/WriteFile>
#include <sys/stat.h>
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

// A scene saved into another folder with its images beside it takes its
// picture along; the document keeps naming the picture it was read with,
// so that a copy elsewhere and a later save find it too, and the picture
// already beside the file is not written again.
TEST_F(SaveOptionsDialog, ImagesWrittenBesideTheFileGoWithTheSceneIntoEachFolderItIsSavedTo) {
  for (const char* folder : {"source", "out", "copy"}) {
    ASSERT_EQ(std::system(("rm -rf '" + path(folder) + "' && mkdir '" + path(folder) + "'").c_str()), 0);
  }
  ASSERT_EQ(mkdir(path("source/Images").c_str(), 0755), 0);
  osg::ref_ptr<osg::Image> picture = new osg::Image;
  picture->allocateImage(4, 4, 1, GL_RGB, GL_UNSIGNED_BYTE);
  memset(picture->data(), 77, picture->getTotalSizeInBytes());
  ASSERT_TRUE(osgDB::writeImageFile(*picture, path("source/Images/wood.png")));
  picture->setFileName("Images/wood.png");
  osg::ref_ptr<osg::Group> textured = new osg::Group;
  textured->setName("textured");
  textured->getOrCreateStateSet()->setTextureAttributeAndModes(0, new osg::Texture2D(picture.get()));
  osg::ref_ptr<osgDB::Options> referenced = new osgDB::Options("WriteImageHint=UseExternal");
  ASSERT_TRUE(osgDB::writeNodeFile(*textured, path("source/scene.osgt"), referenced.get()));
  ASSERT_TRUE(window->loadScene(path("source/scene.osgt").c_str()));
  osg::Texture* texture = dynamic_cast<osg::Texture*>(
      window->getDocument()->getRoot()->getStateSet()->getTextureAttribute(0, osg::StateAttribute::TEXTURE));
  ASSERT_TRUE(texture && texture->getImage(0));
  const std::string asRead = texture->getImage(0)->getFileName();

  std::vector<int> shown;
  {
    ModalResponder responder({saveWith(path("out/scene.osgt"), shown, 0, 2)});
    EXPECT_TRUE(window->saveSceneAs());
    EXPECT_EQ(responder.answered(), 1u);
  }
  EXPECT_EQ(entries(path("out")), (std::vector<std::string>{"Images", "scene.osgt"}));
  EXPECT_EQ(entries(path("out/Images")), std::vector<std::string>{"wood.png"});
  EXPECT_TRUE(contents(path("out/Images/wood.png")) == contents(path("source/Images/wood.png")));
  EXPECT_NE(contents(path("out/scene.osgt")).find("\"Images/wood.png\""), std::string::npos)
      << "the picture keeps its path below the scene's folder";
  EXPECT_EQ(texture->getImage(0)->getFileName(), asRead) << "the document keeps its own name of the picture";

  {
    ModalResponder responder({saveWith(path("copy/scene.osgt"), shown)});
    EXPECT_TRUE(window->saveCopyAs());
    EXPECT_EQ(responder.answered(), 1u);
  }
  EXPECT_EQ(shown, (std::vector<int>{2})) << "the answer is kept for the format";
  EXPECT_TRUE(contents(path("copy/Images/wood.png")) == contents(path("source/Images/wood.png")));

  // File > Save writes the document's file again, beside the picture it has.
  struct stat before;
  ASSERT_EQ(stat(path("out/Images/wood.png").c_str(), &before), 0);
  changeDocument();
  window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_SAVE), NULL);
  EXPECT_FALSE(window->getDocument()->isModified());
  EXPECT_EQ(entries(path("out/Images")), std::vector<std::string>{"wood.png"});
  struct stat after;
  ASSERT_EQ(stat(path("out/Images/wood.png").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the picture beside the file was written again";
}
