#include <algorithm>
#include <cstdlib>
#include <osg/Geode>
#include <osg/Texture2D>
#include <osgDB/WriteFile>
#include <sys/stat.h>

#include "FileContents.h"
#include "ModalResponder.h"
#include "SampleScenes.h"
#include "ViewerWindowProbe.h"
#include "WindowFixture.h"
#include "panels/StateAdditionBar.h"
#include "panels/UniformDialog.h"
#include "tree/SceneTree.h"

using namespace FX;

namespace {

typedef ViewerWindowProbe Probe;

FXFoldingItem* rowTitled(FXFoldingList* list, const std::string& title) {
  for (FXFoldingItem* item = list->getFirstItem(); item; item = item->getNext())
    if (std::string(item->getText().text()).find(title) == 0) return item;
  return NULL;
}

// The first row of the own list, or "" when there is none.
std::string firstRow(FXFoldingList* list) {
  return list->getFirstItem() ? list->getFirstItem()->getText().text() : "";
}

// The name of the image of the texture on unit 0 of the object's own state.
std::string imageNameOf(const osg::Node* node) {
  const osg::StateAttribute* texture =
      node->getStateSet() ? node->getStateSet()->getTextureAttribute(0, osg::StateAttribute::TEXTURE) : NULL;
  const osg::Image* image = texture ? texture->asTexture()->getImage(0) : NULL;
  return image ? image->getFileName() : "";
}

}

// A scene read from a file in a folder of its own, beside a folder of
// maps: Top / Leaf, a geode without state / Shape, whose texture's image
// gone.png is missing.
class StateAdditionPanel : public WindowFixture {
protected:
  std::string folder;
  osg::Node* leaf = NULL;
  osg::Node* shape = NULL;

  void SetUp() override {
    WindowFixture::SetUp();
    folder = testHome() + "/additions-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "/maps'").c_str()), 0);
    osg::ref_ptr<osg::Image> bricks = new osg::Image;
    bricks->allocateImage(8, 8, 1, GL_RGB, GL_UNSIGNED_BYTE);
    std::fill(bricks->data(), bricks->data() + bricks->getTotalSizeInBytes(), 180);
    ASSERT_TRUE(osgDB::writeImageFile(*bricks, folder + "/maps/bricks.png"));

    osg::ref_ptr<osg::Group> top = new osg::Group;
    top->setName("Top");
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->setName("Leaf");
    osg::ref_ptr<osg::Geometry> geometry = makeGeometry("Shape", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    osg::ref_ptr<osg::Image> gone = new osg::Image;
    gone->setFileName("gone.png");
    geometry->getOrCreateStateSet()->setTextureAttributeAndModes(0, new osg::Texture2D(gone.get()));
    geode->addDrawable(geometry.get());
    top->addChild(geode.get());
    const std::string file = writeScene(*top, folder, "scene.osg");
    ASSERT_FALSE(file.empty());
    ASSERT_TRUE(window->loadScene(file.c_str()));
    osg::Group* root = window->getDocument()->getRoot()->asGroup();
    ASSERT_NE(root, nullptr);
    leaf = root->getChild(0);
    shape = leaf->asGeode()->getDrawable(0);
  }

  void TearDown() override {
    WindowFixture::TearDown();
    ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
  }

  StatePanel* panel() const { return Probe::statePanel(window); }
  FXFoldingList* ownList() const { return panel()->getOwnList(); }
  EditHistory& history() const { return window->getDocument()->getHistory(); }
  std::string statusText() const { return Probe::statusBar(window)->getStatusLine()->getNormalText().text(); }

  void select(const osg::Object* object) {
    SceneTree* tree = window->getSceneTree();
    FXFoldingItem* row = tree->rowShowing(object);
    ASSERT_NE(row, nullptr);
    tree->selectRow(row);
    ASSERT_TRUE(catchUp());
    ASSERT_EQ(panel()->getOwner(), object);
  }

  // Choose an entry of Add's menu as a click on it does, once the
  // toolkit's update has enabled it for the shown object.
  void chooseFromAdd(const std::string& label) {
    FXMenuCommand* entry = NULL;
    for (FXWindow* w = panel()->getAdditionBar()->getMenu()->getFirst(); w; w = w->getNext()) {
      FXMenuCommand* command = dynamic_cast<FXMenuCommand*>(w);
      if (command && command->getText() == label.c_str()) entry = command;
    }
    ASSERT_NE(entry, nullptr) << label;
    ASSERT_TRUE(catchUp());
    ASSERT_TRUE(entry->isEnabled()) << label;
    entry->getTarget()->handle(entry, FXSEL(SEL_COMMAND, entry->getSelector()), NULL);
  }

  std::string savedScene() {
    std::string completeCopy;
    EXPECT_TRUE(window->getDocument()->save((folder + "/saved.osgt").c_str(), completeCopy));
    return contents(folder + "/saved.osgt");
  }
};

// Add > Polygon Mode gives the geode without state one that holds it, as
// one step that undo takes back to no state at all; a second is refused,
// saying why, and leaves the history as it was.
TEST_F(StateAdditionPanel, AddPutsAPolygonModeIntoAnObjectWithoutStateAndRefusesASecond) {
  select(leaf);
  EXPECT_EQ(firstRow(ownList()), "No state of its own");

  chooseFromAdd("Polygon Mode");
  ASSERT_NE(leaf->getStateSet(), nullptr);
  EXPECT_EQ(firstRow(ownList()), "osg::PolygonMode\tLINE");
  EXPECT_TRUE(window->getDocument()->isModified());
  EXPECT_EQ(history().undoName(), "Undo Add Polygon Mode");

  chooseFromAdd("Polygon Mode");
  EXPECT_EQ(statusText(), "The object's own state has an osg::PolygonMode already.");
  EXPECT_EQ(history().undoCount(), 1);
  EXPECT_EQ(rowTitled(ownList(), "osg::PolygonMode")->getNext(), nullptr);

  history().undo();
  EXPECT_EQ(leaf->getStateSet(), nullptr);
  EXPECT_FALSE(window->getDocument()->isModified());
  EXPECT_EQ(firstRow(ownList()), "No state of its own");
}

// Uniform... asks for a name and a type; a name no shader can use is
// refused in the dialog, which stays open with the reason, and a good one
// is added with its type.
TEST_F(StateAdditionPanel, TheUniformDialogRefusesABadNameAndAddsAGoodOne) {
  select(shape);
  std::string firstReason;
  ModalResponder responder([&firstReason](FXTopWindow* window) {
    UniformDialog* dialog = dynamic_cast<UniformDialog*>(window);
    ASSERT_NE(dialog, nullptr);
    dialog->getNameField()->setText("2nd tint");
    dialog->handle(dialog, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), NULL);
    firstReason = dialog->getReason()->getText().text();
    dialog->getNameField()->setText("tint");
    dialog->getTypeList()->setCurrentItem(static_cast<FXint>(UniformKind::Vec3));
    dialog->handle(dialog, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), NULL);
  });
  chooseFromAdd("Uniform...");
  ASSERT_EQ(responder.answered(), 1u);
  EXPECT_FALSE(responder.forced) << "the good name closes the dialog";
  EXPECT_EQ(responder.titles[0], "Add Uniform");
  EXPECT_EQ(firstReason, "A uniform's name holds only letters, digits and '_'.");
  EXPECT_NE(rowTitled(ownList(), "Uniform tint\tvec3 0, 0, 0"), nullptr);
  EXPECT_EQ(history().undoName(), "Undo Add Uniform");
  EXPECT_EQ(history().undoCount(), 1);
}

// Texture... reads the chosen file as the program reads images and names
// it from the scene's folder, as the saved file shows.
TEST_F(StateAdditionPanel, ATextureFromAFileIsNamedFromTheScenesFolder) {
  select(leaf);
  ModalResponder responder(ModalResponder::chooseFile(folder + "/maps/bricks.png"));
  chooseFromAdd("Texture...");
  ASSERT_EQ(responder.answered(), 1u);
  EXPECT_EQ(responder.titles[0], "Add a Texture");
  EXPECT_NE(rowTitled(ownList(), "Unit 0 osg::Texture2D\tbricks.png, 8 x 8"), nullptr);
  EXPECT_NE(rowTitled(ownList(), "Unit 0 GL_TEXTURE_2D\ton"), nullptr);
  EXPECT_EQ(imageNameOf(leaf), "maps/bricks.png");
  EXPECT_NE(savedScene().find("FileName \"maps/bricks.png\""), std::string::npos);
}

// Image... waits for a texture's row; on the row of one whose image is
// missing it finds it, as one step, and undo gives the missing name back.
TEST_F(StateAdditionPanel, ImageFindsTheMissingImageOfTheSelectedTexture) {
  select(shape);
  FXButton* image = NULL;
  for (FXWindow* w = panel()->getAdditionBar()->getFirst(); w; w = w->getNext())
    if (w->getSelector() == StateAdditionBar::ID_IMAGE) image = dynamic_cast<FXButton*>(w);
  ASSERT_NE(image, nullptr);
  FXFoldingItem* mode = rowTitled(ownList(), "Unit 0 GL_TEXTURE_2D");
  ASSERT_NE(mode, nullptr);
  panel()->getTabs()->setCurrent(0);
  ownList()->setCurrentItem(mode, TRUE);
  ownList()->selectItem(mode, TRUE);
  ASSERT_TRUE(catchUp());
  EXPECT_FALSE(image->isEnabled()) << "a mode's row has no image";
  FXFoldingItem* missing = rowTitled(ownList(), "Unit 0 osg::Texture2D\tmissing: gone.png");
  ASSERT_NE(missing, nullptr);
  ownList()->setCurrentItem(missing, TRUE);
  ownList()->selectItem(missing, TRUE);
  ASSERT_TRUE(catchUp());
  EXPECT_TRUE(image->isEnabled());
  ModalResponder responder(ModalResponder::chooseFile(folder + "/maps/bricks.png"));
  panel()->getAdditionBar()->handle(NULL, FXSEL(SEL_COMMAND, StateAdditionBar::ID_IMAGE), NULL);
  ASSERT_EQ(responder.answered(), 1u);
  EXPECT_EQ(responder.titles[0], "Find the Image");
  EXPECT_NE(rowTitled(ownList(), "Unit 0 osg::Texture2D\tbricks.png, 8 x 8"), nullptr);
  EXPECT_EQ(imageNameOf(shape), "maps/bricks.png");
  EXPECT_EQ(history().undoName(), "Undo Find Image");
  history().undo();
  EXPECT_NE(rowTitled(ownList(), "Unit 0 osg::Texture2D\tmissing: gone.png"), nullptr);
  EXPECT_EQ(imageNameOf(shape), "gone.png");
}
