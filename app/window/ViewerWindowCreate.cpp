#include "editing/InsertCommand.h"
#include "editing/NewObjects.h"
#include "editing/SceneEdits.h"
#include "tree/SceneLabels.h"
#include "tree/SceneTree.h"
#include "window/ViewerWindow.h"

using namespace FX;

static_assert(ViewerWindow::ID_CREATE_LAST - ViewerWindow::ID_CREATE_FIRST + 1 == NEW_OBJECT_KINDS,
              "one Create command per kind of new object");

namespace {

NewObject newObjectOf(FXSelector sel) {
  return static_cast<NewObject>(FXSELID(sel) - ViewerWindow::ID_CREATE_FIRST);
}

// The shapes come first, then the nodes that hold or light them.
const NewObject FIRST_NODE_KIND = NewObject::Light;

}

void ViewerWindow::buildCreateMenu(FXMenuBar* menuBar) {
  createMenu = new FXMenuPane(this, 0);
  addCreateEntries(createMenu);
  new FXMenuTitle(menuBar, "&Create", NULL, createMenu);
}

void ViewerWindow::addCreateEntries(FXMenuPane* menu) {
  for (int index = 0; index < NEW_OBJECT_KINDS; ++index) {
    const NewObject kind = static_cast<NewObject>(index);
    if (kind == FIRST_NODE_KIND) new FXMenuSeparator(menu);
    const char* name = newObjectName(kind);
    new FXMenuCommand(menu, FXStringFormat("%s\t\tAdd a new %s to the selected group", name, name), NULL, this,
                      ID_CREATE_FIRST + index);
  }
}

// The group of the selected row, or the nearest one above it: a new object
// goes in beside a selected leaf. Without a selection, the top node when
// it is a group.
osg::Group* ViewerWindow::createParent() const {
  for (FXFoldingItem* row = sceneTree->getSelectedItem(); row; row = row->getParent()) {
    osg::Node* node = sceneTree->objectOf(row)->asNode();
    osg::Group* group = node ? node->asGroup() : NULL;
    if (group && !group->asGeode()) return group;
  }
  osg::Node* root = document.getRoot();
  return root && root->asGroup() && !root->asGeode() ? root->asGroup() : NULL;
}

// The new object's row is selected as the step is shown, so that a shape
// comes with its handles.
long ViewerWindow::onCmdCreate(FXObject*, FXSelector sel, void*) {
  osg::ref_ptr<osg::Group> parent = createParent();
  if (!parent) {
    reportStatus("The scene's top node holds no children: Group it first");
    return 1;
  }
  const NewObject kind = newObjectOf(sel);
  const ChildPlace end{parent, parent->getNumChildren(), ChildSlot()};
  osg::ref_ptr<osg::Node> made = makeNewObject(kind);
  SceneEdits(document).take(
      [&](SceneWriter& writer) { return new InsertCommand(&writer, newObjectAction(kind), end, made.get()); });
  reportStatus(FXStringFormat("Created %s in %s", newObjectName(kind), displayName(*parent).c_str()));
  return 1;
}

long ViewerWindow::onUpdCreate(FXObject* sender, FXSelector, void*) {
  sender->handle(this, FXSEL(SEL_COMMAND, createParent() ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

long ViewerWindow::onCmdNew(FXObject*, FXSelector, void*) {
  if (!checkUnsavedChanges()) return 1;
  osg::ref_ptr<osg::Group> root = new osg::Group;
  root->setName("Root");
  document.newScene(root.get());
  reportStatus("New scene");
  return 1;
}
