#include <cerrno>
#include <cstring>
#include <osg/Texture2D>
#include <sys/stat.h>
#include <osg/Geode>
#include <osg/PositionAttitudeTransform>
#include <sstream>

#include "ModalResponder.h"
#include "ReaderChecks.h"
#include "SampleScenes.h"
#include "WindowFixture.h"
#include "reading/MissingImageStandIn.h"
#include "tree/SceneTree.h"

using namespace FX;

namespace {

// Another program on the desktop: it puts a text on the clipboard, and
// reads what is there.
class OtherProgram : public FXFrame {
  FXDECLARE(OtherProgram)
  OtherProgram() {}
public:
  std::string offered;

  explicit OtherProgram(FXComposite* parent) : FXFrame(parent) {}

  void copy(const std::string& text) {
    offered = text;
    const FXDragType types[] = {utf8Type};
    ASSERT_TRUE(acquireClipboard(types, 1));
  }

  std::string clipboardText() {
    FXuchar* data = NULL;
    FXuint size = 0;
    if (!getDNDData(FROM_CLIPBOARD, utf8Type, data, size)) return std::string();
    const std::string text(reinterpret_cast<const char*>(data), size);
    FXFREE(&data);
    return text;
  }

  long onClipboardRequest(FXObject*, FXSelector, void*) {
    FXuchar* data = NULL;
    FXMALLOC(&data, FXuchar, offered.size() + 1);
    std::memcpy(data, offered.data(), offered.size());
    setDNDData(FROM_CLIPBOARD, utf8Type, data, static_cast<FXuint>(offered.size()));
    return 1;
  }
};

FXDEFMAP(OtherProgram) OtherProgramMap[] = {FXMAPFUNC(SEL_CLIPBOARD_REQUEST, 0, OtherProgram::onClipboardRequest)};
FXIMPLEMENT(OtherProgram, FXFrame, OtherProgramMap, ARRAYNUMBER(OtherProgramMap))

//   scene(mover(box), shelf)
class Clipboard : public WindowFixture {
protected:
  osg::ref_ptr<osg::Group> scene, shelf;
  osg::ref_ptr<osg::PositionAttitudeTransform> mover;
  OtherProgram* other = nullptr;

  void SetUp() override {
    WindowFixture::SetUp();
    scene = new osg::Group;
    scene->setName("scene");
    mover = new osg::PositionAttitudeTransform;
    mover->setName("mover");
    mover->setPosition(osg::Vec3d(1, 2, 3));
    mover->addChild(makeBoxScene(1.0f).get());
    shelf = new osg::Group;
    shelf->setName("shelf");
    scene->addChild(mover.get());
    scene->addChild(shelf.get());
    window->getDocument()->newScene(scene.get());
    FXMainWindow* shell = new FXMainWindow(testApp(), "other program");
    other = new OtherProgram(shell);
    shell->create();
  }

  void TearDown() override {
    delete other->getShell();
    WindowFixture::TearDown();
  }

  SceneTree* tree() const { return window->getSceneTree(); }

  long command(FXSelector id) { return window->handle(window, FXSEL(SEL_COMMAND, id), NULL); }
};

}

// A copied subtree is on the clipboard as the library's text, which other
// programs read; pasted into another group it is an independent copy that
// saves as the original does, one step that an undo takes back.
TEST_F(Clipboard, ACopyIsSceneTextThatPastesAsAnIndependentCopyInOneStep) {
  tree()->selectObject(mover.get());
  command(ViewerWindow::ID_COPY);
  const std::string text = other->clipboardText();
  EXPECT_EQ(text.find("#Ascii Scene"), 0u) << text.substr(0, 200);
  EXPECT_NE(text.find("mover"), std::string::npos);
  EXPECT_FALSE(window->getDocument()->isModified()) << "a copy changed the document";

  tree()->selectObject(shelf.get());
  command(ViewerWindow::ID_PASTE);
  ASSERT_EQ(shelf->getNumChildren(), 1u);
  osg::Node* pasted = shelf->getChild(0);
  EXPECT_NE(pasted, mover.get());
  EXPECT_EQ(sceneAsText(*pasted), sceneAsText(*mover));
  EXPECT_EQ(tree()->objectOf(tree()->getSelectedItem()), pasted) << "the pasted row is not selected";
  EXPECT_EQ(window->getDocument()->getHistory().undoName(), "Undo Paste");
  window->getDocument()->getHistory().undo();
  EXPECT_EQ(shelf->getNumChildren(), 0u);
  EXPECT_FALSE(window->getDocument()->isModified());
}

// The clipboard's text has no folder of its own: the files the scene
// names from its folder, it names absolutely, and the scene keeps its own
// names.
TEST_F(Clipboard, ACopyNamesItsFilesSoThatAPasteAnywhereFindsThem) {
  osg::ref_ptr<osg::Geode> textured = makeBoxScene(1.0f);
  textured->setName("textured");
  osg::Texture2D* texture = new osg::Texture2D(MissingImageStandIn::make("maps/brick.png").get());
  textured->getOrCreateStateSet()->setTextureAttribute(0, texture);
  shelf->addChild(textured.get());
  const std::string folder = testHome() + "/clipboard-scene";
  ASSERT_EQ(mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST, true);
  ASSERT_TRUE(window->saveScene((folder + "/scene.osgt").c_str()));

  tree()->selectObject(textured.get());
  command(ViewerWindow::ID_COPY);
  const std::string text = other->clipboardText();
  EXPECT_NE(text.find("\"" + folder + "/maps/brick.png\""), std::string::npos) << text;
  EXPECT_EQ(texture->getImage(0)->getFileName(), "maps/brick.png") << "the copy changed the scene's own name";
}

// Cut is a copy and a delete: the row goes, and a paste brings the
// subtree back.
TEST_F(Clipboard, CutTakesTheRowAwayAndAPastePutsItsCopyBack) {
  const std::string moverText = sceneAsText(*mover);
  tree()->selectObject(mover.get());
  command(ViewerWindow::ID_CUT);
  ASSERT_EQ(scene->getNumChildren(), 1u);
  EXPECT_EQ(scene->getChild(0), shelf.get());
  tree()->selectObject(scene.get());
  command(ViewerWindow::ID_PASTE);
  ASSERT_EQ(scene->getNumChildren(), 2u);
  EXPECT_EQ(sceneAsText(*scene->getChild(1)), moverText);
}

// Text another program put on the clipboard is pasted when it is a scene,
// and refused with a box that says so when it is not; the refusal changes
// nothing.
TEST_F(Clipboard, AnotherProgramsTextIsPastedWhenItIsASceneAndRefusedWhenNot) {
  tree()->selectObject(shelf.get());
  other->copy("a shopping list, not a scene");
  ModalResponder refusal(ModalResponder::press(FXMessageBox::ID_CLICKED_OK));
  command(ViewerWindow::ID_PASTE);
  ASSERT_EQ(refusal.answered(), 1u);
  EXPECT_EQ(refusal.titles[0], "Paste Error");
  EXPECT_NE(refusal.texts[0].find("no scene"), std::string::npos) << refusal.texts[0];
  EXPECT_EQ(shelf->getNumChildren(), 0u);
  EXPECT_FALSE(window->getDocument()->isModified());

  other->copy("#Ascii Scene\n#Version 161\n#Generator OpenSceneGraph 3.6.5\n\nosg::Group {\n  UniqueID 1\n  Name \"lamp\"\n}\n");
  command(ViewerWindow::ID_PASTE);
  ASSERT_EQ(shelf->getNumChildren(), 1u);
  EXPECT_EQ(shelf->getChild(0)->getName(), "lamp");
}

namespace {

// The first line of the text after its header: the object it holds.
std::string firstObjectLine(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line))
    if (!line.empty() && line[0] != '#') return line;
  return std::string();
}

}

// One row's text is the object itself, as other programs read it; several
// rows (a row below a selected one going with it) paste each as a child
// of its own, in order, as one step that one undo takes back.
TEST_F(Clipboard, SeveralCopiedRowsPasteAsSeveralChildrenInOneStep) {
  tree()->selectObject(mover.get());
  command(ViewerWindow::ID_COPY);
  EXPECT_EQ(firstObjectLine(other->clipboardText()), "osg::PositionAttitudeTransform {");

  tree()->addToSelection(tree()->rowShowing(mover->getChild(0)));
  tree()->addToSelection(tree()->rowShowing(shelf.get()));
  command(ViewerWindow::ID_COPY);
  tree()->selectObject(scene.get());
  command(ViewerWindow::ID_PASTE);
  ASSERT_EQ(scene->getNumChildren(), 4u) << "not one child per copied row";
  EXPECT_EQ(sceneAsText(*scene->getChild(2)), sceneAsText(*mover));
  EXPECT_EQ(sceneAsText(*scene->getChild(3)), sceneAsText(*shelf));
  EXPECT_EQ(window->getDocument()->getHistory().undoName(), "Undo Paste");
  window->getDocument()->getHistory().undo();
  EXPECT_EQ(scene->getNumChildren(), 2u) << "the paste was more than one step";
  EXPECT_FALSE(window->getDocument()->isModified());
}

// Cut of several rows takes them all away as one step.
TEST_F(Clipboard, CutOfSeveralRowsIsOneStep) {
  tree()->selectObject(mover.get());
  tree()->addToSelection(tree()->rowShowing(shelf.get()));
  command(ViewerWindow::ID_CUT);
  EXPECT_EQ(scene->getNumChildren(), 0u);
  window->getDocument()->getHistory().undo();
  EXPECT_EQ(scene->getNumChildren(), 2u) << "the cut was more than one step";
  tree()->selectObject(shelf.get());
  command(ViewerWindow::ID_PASTE);
  ASSERT_EQ(shelf->getNumChildren(), 2u);
  EXPECT_EQ(shelf->getChild(0)->getName(), "mover");
  EXPECT_EQ(shelf->getChild(1)->getName(), "shelf");
}
