/*
 * Checks how the window treats objects with more than one parent: the mark on their tree rows, the
 * command that gives one place a copy of its own, and the status line's count of places an edit
 * reaches. The fixture builds a scene with a shared geode and geometry, writes it to a file and
 * loads that, so tests reach the loaded objects through rows, not through the objects built here.
 * Commands act on the selected row, and catchUp must run before the changed rows are read.
 */
#include <osg/Geode>
#include <osg/Switch>

#include "RowNames.h"
#include "FileContents.h"
#include "SampleScenes.h"
#include "TestApp.h"
#include "ViewerWindowProbe.h"
#include "WindowFixture.h"
#include "document/EditHistory.h"
#include "document/SceneDocument.h"
#include "editing/SceneEdits.h"
#include "tree/SceneTree.h"

using namespace FX;

namespace {

typedef ViewerWindowProbe Probe;


}

// scene
//   switch / box (off there) / mesh
//   shelf / box / mesh
//   stand (a geode) / mesh
// The geode box has two parents, its geometry mesh three (box and stand).
class SingleUser : public WindowFixture {
protected:
  // Kept so that a test can load the same file again and start from an unedited scene.
  std::string opened;

  void SetUp() override {
    WindowFixture::SetUp();
    osg::ref_ptr<osg::Group> scene = new osg::Group;
    scene->setName("scene");
    osg::ref_ptr<osg::Geometry> mesh = makeGeometry("mesh", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    osg::ref_ptr<osg::Geode> box = new osg::Geode;
    box->setName("box");
    box->addDrawable(mesh.get());
    osg::ref_ptr<osg::Switch> switchNode = new osg::Switch;
    switchNode->setName("switch");
    // The same box goes in switched off here and plainly under shelf below, so the off mark
    // belongs to one of its two places.
    switchNode->addChild(box.get(), false);
    osg::ref_ptr<osg::Group> shelf = new osg::Group;
    shelf->setName("shelf");
    shelf->addChild(box.get());
    osg::ref_ptr<osg::Geode> stand = new osg::Geode;
    stand->setName("stand");
    stand->addDrawable(mesh.get());
    scene->addChild(switchNode.get());
    scene->addChild(shelf.get());
    scene->addChild(stand.get());
    opened = writeScene(*scene, testHome(), "shared.osgt");
    ASSERT_FALSE(opened.empty());
    ASSERT_TRUE(window->loadScene(opened.c_str()));
    ASSERT_TRUE(catchUp());
  }

  SceneTree* tree() const { return window->getSceneTree(); }

  // getBelow goes down into children before siblings, so rows inside closed ones are found too. A
  // missing path records a failure and returns NULL; typeColumn uses the result at once, so its
  // path must exist.
  FXFoldingItem* row(const std::string& path) const {
    for (FXFoldingItem* item = tree()->getFirstItem(); item; item = item->getBelow())
      if (rowPath(item) == path) return item;
    ADD_FAILURE() << "no row " << path;
    return NULL;
  }

  std::string typeColumn(const std::string& path) const { return row(path)->getText().after('\t').text(); }

  // Whether the Edit menu's Make Single User is enabled after its update.
  bool enabled() {
    for (FXWindow* child = Probe::editMenu(window)->getFirst(); child; child = child->getNext()) {
      FXMenuCommand* item = dynamic_cast<FXMenuCommand*>(child);
      if (!item || item->getSelector() != ViewerWindow::ID_MAKE_SINGLE_USER) continue;
      // The update decides whether the item is enabled. Sending it by hand makes the answer fit
      // the row selected just now.
      window->handle(item, FXSEL(SEL_UPDATE, ViewerWindow::ID_MAKE_SINGLE_USER), NULL);
      return item->isEnabled();
    }
    ADD_FAILURE() << "no Make Single User in the Edit menu";
    return false;
  }

  std::string saved(const std::string& name) {
    const std::string path = testHome() + "/" + name + ".osgt";
    EXPECT_TRUE(window->saveScene(path.c_str()));
    return contents(path);
  }

  std::string status() const { return Probe::statusBar(window)->getStatusLine()->getNormalText().text(); }
};

TEST_F(SingleUser, RowsOfSharedObjectsSayHowManyParentsTheyHave) {
  EXPECT_EQ(typeColumn("scene/switch/box"), "osg::Geode [off, 2 parents]");
  EXPECT_EQ(typeColumn("scene/shelf/box"), "osg::Geode [2 parents]");
  // The mark counts parents, not rows: mesh shows on three rows but hangs under just box and
  // stand.
  EXPECT_EQ(typeColumn("scene/shelf/box/mesh"), "osg::Geometry [2 parents]");
  EXPECT_EQ(typeColumn("scene/shelf"), "osg::Group");

  // Deleting one place leaves the other alone in the scene: the undo
  // history, which holds the deleted row's object, is no parent.
  tree()->selectRow(row("scene/shelf"));
  window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_DELETE), NULL);
  ASSERT_TRUE(catchUp());
  EXPECT_EQ(typeColumn("scene/switch/box"), "osg::Geode [off]");
  window->getDocument()->getHistory().undo();
  ASSERT_TRUE(catchUp());
  EXPECT_EQ(typeColumn("scene/switch/box"), "osg::Geode [off, 2 parents]");

  // The switch turning its child on takes the mark away.
  SceneEdits(*window->getDocument()).switchChild(static_cast<osg::Switch*>(tree()->objectOf(row("scene/switch"))), 0,
                                                 true);
  ASSERT_TRUE(catchUp());
  EXPECT_EQ(typeColumn("scene/switch/box"), "osg::Geode [2 parents]");
}

TEST_F(SingleUser, GivesThePlaceACopyOfItsOwnInOneStep) {
  const struct {
    const char* row;                 // made single user
    const char* otherRow;            // another place of the same object
    const char* otherTypeAfter;      // what that place says then
  } cases[] = {
      {"scene/switch/box", "scene/shelf/box", "osg::Geode"},
      {"scene/stand/mesh", "scene/shelf/box/mesh", "osg::Geometry"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    // Loading again keeps the first case's copy out of the second case's scene.
    ASSERT_TRUE(window->loadScene(opened.c_str()));
    ASSERT_TRUE(catchUp());
    const std::string before = saved("before");
    EditHistory& history = window->getDocument()->getHistory();
    const FXint steps = history.undoCount();

    tree()->selectRow(row("scene/shelf"));
    EXPECT_FALSE(enabled()) << "an object of one parent has its own already";
    tree()->selectRow(row(c.row));
    ASSERT_TRUE(enabled());
    // The reference keeps the original alive, so the address comparisons below cannot meet a new
    // object at a reused address.
    osg::ref_ptr<osg::Object> original = tree()->objectOf(row(c.row));
    const std::string originalName = original->getName();
    window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_MAKE_SINGLE_USER), NULL);
    ASSERT_TRUE(catchUp());
    EXPECT_EQ(history.undoCount(), steps + 1);
    EXPECT_EQ(history.undoName(), "Undo Make Single User");
    EXPECT_NE(tree()->objectOf(row(c.row)), original.get());
    EXPECT_EQ(tree()->objectOf(row(c.otherRow)), original.get());
    // The other place loses its mark because the original is left with one parent: shelf for box,
    // box for mesh.
    EXPECT_EQ(typeColumn(c.otherRow), c.otherTypeAfter);
    EXPECT_EQ(rowPath(tree()->getSelectedItem()), c.row) << "the copy's row is selected";
    EXPECT_FALSE(enabled());

    // An edit of the copy changes its place only, and says no more.
    SceneEdits(*window->getDocument()).rename(tree()->objectOf(row(c.row)), "own");
    ASSERT_TRUE(catchUp());
    EXPECT_EQ(original->getName(), originalName);
    EXPECT_EQ(status().find("shared"), std::string::npos) << status();
    // Undoing the rename leaves Make Single User as the one step in the saved text, and gives the
    // row back the name that c.row looks for.
    history.undo();
    ASSERT_TRUE(catchUp());
    const std::string after = saved("after");
    EXPECT_NE(after, before);

    history.undo();
    ASSERT_TRUE(catchUp());
    // On failure EXPECT_TRUE prints the message alone, where EXPECT_EQ would print both scene
    // files.
    EXPECT_TRUE(saved("undone") == before) << "undo does not give back the scene as saved before";
    // Undo must put the very same object back, not an equal copy.
    EXPECT_EQ(tree()->objectOf(row(c.row)), original.get());
    history.redo();
    ASSERT_TRUE(catchUp());
    EXPECT_TRUE(saved("redone") == after) << "redo does not give back the scene of the step";
  }
}

// The message counts paths from the root, not parents: one through stand plus one through each of
// box's two parents makes 3, while the row's mark says 2.
TEST_F(SingleUser, AnEditOfASharedObjectSaysHowManyPlacesItChanges) {
  tree()->selectRow(row("scene/shelf/box/mesh"));
  SceneEdits(*window->getDocument()).rename(tree()->objectOf(row("scene/shelf/box/mesh")), "cloth");
  ASSERT_TRUE(catchUp());
  // The mesh is in stand, and in box, which is in two places.
  EXPECT_NE(status().find("the edit changes 3 places"), std::string::npos) << status();
  tree()->selectRow(row("scene/shelf"));
  SceneEdits(*window->getDocument()).rename(tree()->objectOf(row("scene/shelf")), "rack");
  ASSERT_TRUE(catchUp());
  // shelf has a single place, so its edit gives no count, and the mesh's message must be gone by
  // now.
  EXPECT_EQ(status().find("places"), std::string::npos) << status();
}
