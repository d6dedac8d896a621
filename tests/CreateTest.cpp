#include <osg/Camera>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/PositionAttitudeTransform>

#include "ModalResponder.h"
#include "ReaderChecks.h"
#include "SampleScenes.h"
#include "WindowFixture.h"
#include "editing/NewObjects.h"
#include "tree/SceneTree.h"

using namespace FX;

namespace {

//   scene(leaf(box), shelf)
class Create : public WindowFixture {
protected:
  osg::ref_ptr<osg::Group> scene, shelf;
  osg::ref_ptr<osg::Geode> leaf;

  void SetUp() override {
    WindowFixture::SetUp();
    scene = new osg::Group;
    scene->setName("scene");
    leaf = makeBoxScene(1.0f);
    leaf->setName("leaf");
    shelf = new osg::Group;
    shelf->setName("shelf");
    scene->addChild(leaf.get());
    scene->addChild(shelf.get());
    window->getDocument()->newScene(scene.get());
  }

  SceneTree* tree() const { return window->getSceneTree(); }

  long command(FXSelector id) { return window->handle(window, FXSEL(SEL_COMMAND, id), NULL); }

  osg::Object* selectedObject() const { return tree()->objectOf(tree()->getSelectedItem()); }

  osg::Object* selectedParent() const { return tree()->objectOf(tree()->getSelectedItem()->getParent()); }
};

// A shape is geometry with normals, for the light, in a geode below a
// transform of its own name, which the handles move.
void expectShapeBelowTransform(osg::Object* object) {
  osg::PositionAttitudeTransform* transform = dynamic_cast<osg::PositionAttitudeTransform*>(object);
  ASSERT_NE(transform, nullptr);
  ASSERT_EQ(transform->getNumChildren(), 1u);
  osg::Geode* geode = transform->getChild(0)->asGeode();
  ASSERT_NE(geode, nullptr);
  ASSERT_EQ(geode->getNumDrawables(), 1u);
  const osg::Geometry* geometry = geode->getDrawable(0)->asGeometry();
  ASSERT_NE(geometry, nullptr);
  EXPECT_EQ(std::string(geometry->className()), "Geometry") << "a shape drawable is no geometry to edit";
  ASSERT_NE(geometry->getNormalArray(), nullptr);
  EXPECT_GT(geometry->getNormalArray()->getNumElements(), 0u);
  EXPECT_GT(geometry->getVertexArray()->getNumElements(), 3u);
}

}

// Each kind goes into the selected group, or beside a selected leaf into
// its group, as the last child; its row is selected. One step each, which
// an undo takes back to the scene as it was.
TEST_F(Create, EachKindGoesIntoTheSelectedGroupSelectedAsOneStep) {
  for (int index = 0; index < NEW_OBJECT_KINDS; ++index) {
    const NewObject kind = static_cast<NewObject>(index);
    for (osg::Group* selected : {static_cast<osg::Group*>(leaf.get()), shelf.get()}) {
      SCOPED_TRACE(std::string(newObjectName(kind)) + " with " + selected->getName() + " selected");
      tree()->selectObject(selected);
      const std::string before = sceneAsText(*scene);
      osg::Group* parent = selected == leaf.get() ? scene.get() : shelf.get();
      const unsigned int children = parent->getNumChildren();
      EXPECT_EQ(command(ViewerWindow::ID_CREATE_FIRST + index), 1);
      ASSERT_EQ(parent->getNumChildren(), children + 1);
      EXPECT_EQ(parent->getChild(children), selectedObject()) << "the new object's row is not selected";
      EXPECT_EQ(selectedParent(), parent);
      EXPECT_EQ(selectedObject()->getName(), newObjectName(kind));
      if (index <= static_cast<int>(NewObject::Plane)) expectShapeBelowTransform(selectedObject());
      if (kind == NewObject::Camera) {
        EXPECT_EQ(static_cast<osg::Camera*>(selectedObject())->getClearMask(), 0u) << "the camera would blank the view";
      }
      EXPECT_EQ(window->getDocument()->getHistory().undoName(), FXString("Undo ") + newObjectAction(kind));
      EXPECT_TRUE(window->getDocument()->isModified());
      window->getDocument()->getHistory().undo();
      EXPECT_EQ(sceneAsText(*scene), before);
    }
  }
}

// File > New asks about the unsaved change first; answered No, the scene
// is an empty "Root" group from no file, unchanged, with nothing to undo.
TEST_F(Create, FileNewStartsAnEmptySceneAfterTheUnsavedChangesQuestion) {
  tree()->selectObject(shelf.get());
  command(ViewerWindow::ID_CREATE_FIRST);
  ASSERT_TRUE(window->getDocument()->isModified());
  ModalResponder responder(ModalResponder::press(FXMessageBox::ID_CLICKED_NO));
  command(ViewerWindow::ID_NEW);
  EXPECT_EQ(responder.answered(), 1u);
  osg::Group* root = window->getDocument()->getRoot()->asGroup();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getName(), "Root");
  EXPECT_EQ(root->getNumChildren(), 0u);
  EXPECT_TRUE(window->getDocument()->getFilename().empty());
  EXPECT_FALSE(window->getDocument()->isModified());
  EXPECT_FALSE(window->getDocument()->getHistory().canUndo());
  EXPECT_EQ(selectedObject(), root);
}
