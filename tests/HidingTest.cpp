#include <cmath>
#include <osg/Geode>
#include <osg/MatrixTransform>
#include <osgGA/CameraManipulator>
#include <osgViewer/View>

#include "SampleScenes.h"
#include "ViewerWindowProbe.h"
#include "WindowFixture.h"
#include "tree/SceneTree.h"

using namespace FX;

namespace {

//   scene(front(box), back(box), side(box)), the camera on the Z axis
//   looking at the front box, the back one behind it, the side one beside.
class Hiding : public WindowFixture {
protected:
  osg::ref_ptr<osg::Group> scene;
  osg::ref_ptr<osg::MatrixTransform> front, back, side;

  void SetUp() override {
    WindowFixture::SetUp();
    scene = new osg::Group;
    scene->setName("scene");
    front = new osg::MatrixTransform(osg::Matrixd::translate(0, 0, 2));
    front->setName("front");
    front->addChild(makeBoxScene(1.0f).get());
    back = new osg::MatrixTransform(osg::Matrixd::translate(0, 0, -2));
    back->setName("back");
    back->addChild(makeBoxScene(1.0f).get());
    side = new osg::MatrixTransform(osg::Matrixd::translate(6, 0, 0));
    side->setName("side");
    side->addChild(makeBoxScene(1.0f).get());
    scene->addChild(front.get());
    scene->addChild(back.get());
    scene->addChild(side.get());
    window->getDocument()->newScene(scene.get());
    osgGA::CameraManipulator* camera = canvas()->getView(0)->getCameraManipulator();
    camera->setByMatrix(osg::Matrixd::inverse(osg::Matrixd::lookAt(osg::Vec3d(0, 0, 20), osg::Vec3d(), osg::Vec3d(0, 1, 0))));
    renderSomeFrames();
  }

  SceneTree* tree() const { return window->getSceneTree(); }

  long command(FXSelector id) { return window->handle(window, FXSEL(SEL_COMMAND, id), NULL); }

  // The name of the object whose rows the click in the middle of the view
  // selects, the top node's name when it picks nothing.
  std::string pickInTheMiddle() {
    tree()->selectObject(scene.get());
    const FXint x = canvas()->getWidth() / 2, y = canvas()->getHeight() / 2;
    mouse(SEL_LEFTBUTTONPRESS, x, y);
    mouse(SEL_LEFTBUTTONRELEASE, x, y);
    for (FXFoldingItem* row = tree()->getSelectedItem(); row; row = row->getParent()) {
      const std::string name = tree()->objectOf(row)->getName();
      if (name == "front" || name == "back") return name;
    }
    return "nothing";
  }

  bool greyed(osg::Object* object) { return tree()->showsGreyed(tree()->rowShowing(object)); }

  std::string status() const {
    return ViewerWindowProbe::statusBar(window)->getStatusLine()->getNormalText().text();
  }

  void selectFrontAndBack() {
    tree()->selectObject(front.get());
    tree()->addToSelection(tree()->rowShowing(back.get()));
  }
};

}

// H hides the selected object from the views: a click goes through to the
// one behind, its rows and the rows below them are greyed, and the
// document is not changed. Shift-H hides everything else, Alt-H shows all.
TEST_F(Hiding, HideHideOthersAndShowAllChangeTheViewsAndRowsButNotTheDocument) {
  ASSERT_EQ(pickInTheMiddle(), "front");
  tree()->selectObject(front.get());
  command(ViewerWindow::ID_HIDE_SELECTED);
  EXPECT_FALSE(window->getDocument()->isModified()) << "hiding changed the document";
  EXPECT_FALSE(window->getDocument()->getHistory().canUndo()) << "hiding is a step";
  EXPECT_TRUE(greyed(front.get()));
  EXPECT_TRUE(greyed(front->getChild(0))) << "a row below the hidden one is not greyed";
  EXPECT_FALSE(greyed(back.get()));
  EXPECT_FALSE(greyed(scene.get()));
  EXPECT_EQ(pickInTheMiddle(), "back") << "the click picked the hidden box";

  tree()->selectObject(front.get());
  command(ViewerWindow::ID_HIDE_OTHERS);
  EXPECT_FALSE(greyed(front.get()));
  EXPECT_TRUE(greyed(back.get()));
  EXPECT_EQ(pickInTheMiddle(), "front");

  command(ViewerWindow::ID_SHOW_ALL);
  EXPECT_FALSE(greyed(front.get()));
  EXPECT_FALSE(greyed(back.get()));
  EXPECT_FALSE(window->getDocument()->isModified());
}

// With two rows selected, H hides both and Shift-H keeps both shown, with
// the way to them; the status line says how many.
TEST_F(Hiding, HideAndHideOthersTakeEverySelectedRow) {
  selectFrontAndBack();
  command(ViewerWindow::ID_HIDE_SELECTED);
  EXPECT_TRUE(greyed(front.get()));
  EXPECT_TRUE(greyed(back.get()));
  EXPECT_FALSE(greyed(side.get()));
  EXPECT_EQ(status(), "Hid 2 objects; Alt-H shows them again");
  EXPECT_EQ(pickInTheMiddle(), "nothing") << "a hidden box was picked";

  command(ViewerWindow::ID_SHOW_ALL);
  selectFrontAndBack();
  command(ViewerWindow::ID_HIDE_OTHERS);
  EXPECT_FALSE(greyed(front.get()));
  EXPECT_FALSE(greyed(back.get()));
  EXPECT_FALSE(greyed(scene.get()));
  EXPECT_TRUE(greyed(side.get()));
  EXPECT_EQ(status(), "Hid everything but 2 objects; Alt-H shows it again");
  EXPECT_EQ(pickInTheMiddle(), "front");
  EXPECT_FALSE(window->getDocument()->getHistory().canUndo()) << "hiding is a step";
}
