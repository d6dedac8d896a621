#include <osg/Group>

#include "ModalResponder.h"
#include "SceneTree.h"
#include "ViewerWindowProbe.h"
#include "WidgetGestures.h"
#include "WindowFixture.h"

using namespace FX;

namespace {

typedef ViewerWindowProbe Probe;

// One entry of a menu pane: a command, or a separator when the label is NULL.
struct MenuEntry {
  const char* label;   // as shown, the mnemonic's "&" removed
  const char* accel;
  const char* help;
  FXSelector id;
  FXObject* target = nullptr;   // NULL: the main window
};

std::vector<FXWindow*> childrenOf(FXWindow* parent) {
  std::vector<FXWindow*> children;
  for (FXWindow* child = parent->getFirst(); child; child = child->getNext()) children.push_back(child);
  return children;
}

}

class MainWindow : public WindowFixture {
protected:
  void expectMenu(FXMenuPane* pane, const std::vector<MenuEntry>& expected) {
    const std::vector<FXWindow*> entries = childrenOf(pane);
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < entries.size(); ++i) {
      SCOPED_TRACE(i);
      if (!expected[i].label) {
        EXPECT_TRUE(entries[i]->isMemberOf(FXMETACLASS(FXMenuSeparator)));
        continue;
      }
      FXMenuCommand* command = dynamic_cast<FXMenuCommand*>(entries[i]);
      ASSERT_NE(command, nullptr);
      EXPECT_EQ(command->getText(), expected[i].label);
      EXPECT_EQ(command->getAccelText(), expected[i].accel);
      EXPECT_EQ(command->getHelpText(), expected[i].help);
      EXPECT_EQ(command->getTarget(), expected[i].target ? expected[i].target : window);
      EXPECT_EQ(command->getSelector(), expected[i].id);
      // The accelerator works anywhere in the main window.
      if (*expected[i].accel) {
        EXPECT_EQ(window->getAccelTable()->targetOfAccel(parseAccel(expected[i].accel)), command);
      }
    }
  }

  FXMenuCommand* saveCommand() const {
    return dynamic_cast<FXMenuCommand*>(Probe::fileMenu(window)->getFirst()->getNext());
  }

  FXWindow* rightColumn() const { return window->getSceneTree()->getParent()->getParent(); }
};

TEST_F(MainWindow, TheFileMenuHoldsTheDocumentCommandsAndTenRecentFilesAboveQuit) {
  FXRecentFiles* recent = &window->getRecentFiles();
  std::vector<MenuEntry> entries = {
      {"Open...", "Ctrl-O", "Load 3D scene data from a file", ViewerWindow::ID_OPEN, NULL},
      {"Save", "Ctrl-S", "Save 3D scene data to file", ViewerWindow::ID_SAVE, NULL},
      {"Save As...", "Ctrl-Shift-S", "Save 3D scene data to a file", ViewerWindow::ID_SAVEAS, NULL},
      {NULL, NULL, NULL, 0, NULL}};
  for (FXSelector id = FXRecentFiles::ID_FILE_1; id <= FXRecentFiles::ID_FILE_10; ++id)
    entries.push_back({"", "", "", id, recent});
  entries.push_back({NULL, NULL, NULL, 0, NULL});
  entries.push_back({"Quit", "Ctrl-Q", "Exit application", ViewerWindow::ID_QUIT, NULL});
  expectMenu(Probe::fileMenu(window), entries);
}

TEST_F(MainWindow, TheEditMenuUndoesAndRedoesThroughTheUndoListAndFinds) {
  FXUndoList* undoList = &window->getDocument()->getHistory();
  expectMenu(Probe::editMenu(window),
             {{"Undo", "Ctrl-Z", "Undo the last edit", FXUndoList::ID_UNDO, undoList},
              {"Redo", "Ctrl-Y", "Redo the last undone edit", FXUndoList::ID_REDO, undoList},
              {NULL, NULL, NULL, 0, NULL},
              {"Find...", "Ctrl-F", "Find a scene element by its name", ViewerWindow::ID_FIND, NULL}});
  // Redo has a second key.
  EXPECT_EQ(window->getAccelTable()->targetOfAccel(parseAccel("Ctrl-Shift-Z")), undoList);
}

TEST_F(MainWindow, TheViewMenuHoldsTheViewCommands) {
  expectMenu(Probe::viewMenu(window),
             {{"Manage Viewports...", "Ctrl-V", "Display the viewport management dialog",
               ViewerWindow::ID_MANAGE_VIEWPORTS},
              {"Create Viewport", "V", "Create a viewport by dragging the mouse on the canvas",
               ViewerWindow::ID_CREATE_VIEWPORT},
              {NULL, NULL, NULL, 0},
              {"Reset Cameras", "R", "Reset the camera(s) to the default position", ViewerWindow::ID_RESET_CAMERAS},
              {"Frame Selected", "F", "Move the camera to show the selected element", ViewerWindow::ID_FRAME_SELECTED},
              {NULL, NULL, NULL, 0},
              {"Set Ambient Light Color", "A", "Set the ambient light color for the current viewport",
               ViewerWindow::ID_AMBIENT_COLOR},
              {"Set Background Color", "B", "Set the background color for the current viewport",
               ViewerWindow::ID_BACKGROUND_COLOR}});
}

TEST_F(MainWindow, TheMenuBarTitlesOpenFileEditAndView) {
  FXWindow* title = findChild(window, FXMETACLASS(FXMenuTitle));
  ASSERT_NE(title, nullptr);
  FXMenuTitle* file = dynamic_cast<FXMenuTitle*>(title);
  FXMenuTitle* edit = dynamic_cast<FXMenuTitle*>(title->getNext());
  ASSERT_NE(edit, nullptr);
  FXMenuTitle* view = dynamic_cast<FXMenuTitle*>(edit->getNext());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(file->getText(), "File");
  EXPECT_EQ(file->getMenu(), Probe::fileMenu(window));
  EXPECT_EQ(edit->getText(), "Edit");
  EXPECT_EQ(edit->getMenu(), Probe::editMenu(window));
  EXPECT_EQ(view->getText(), "View");
  EXPECT_EQ(view->getMenu(), Probe::viewMenu(window));
  // The menu bar can be torn off by its grip.
  EXPECT_TRUE(title->getParent()->getFirst()->isMemberOf(FXMETACLASS(FXToolBarGrip)));
}

TEST_F(MainWindow, SaveIsEnabledOnlyWithUnsavedChanges) {
  FXMenuCommand* save = saveCommand();
  ASSERT_NE(save, nullptr);
  ASSERT_EQ(save->getSelector(), ViewerWindow::ID_SAVE);
  testApp()->forceRefresh();
  EXPECT_FALSE(save->isEnabled());

  // A rename through the visible name field sets the change mark.
  FXTextField* name = Probe::nodeNameField(window);
  name->setText("renamed", FALSE);
  pressReturn(name);
  EXPECT_TRUE(window->getDocument()->isModified());
  EXPECT_FALSE(save->isEnabled());  // only the next GUI update enables it
  testApp()->forceRefresh();
  EXPECT_TRUE(save->isEnabled());

  window->getDocument()->getHistory().undo();
  testApp()->forceRefresh();
  EXPECT_FALSE(save->isEnabled());
}

TEST_F(MainWindow, StartsWithTheRootGroupInTheTreeAndTheNodePanel) {
  ViewerFoldingList* tree = window->getSceneTree();
  ASSERT_EQ(tree->getNumHeaders(), 2);
  EXPECT_EQ(tree->getHeaderText(0), "Name");
  EXPECT_EQ(tree->getHeaderText(1), "Type");
  // The two columns share the visible width; Type fits its widest entry.
  EXPECT_GT(tree->getHeaderSize(1), tree->getFont()->getTextWidth("osg::Group"));
  EXPECT_EQ(tree->getHeaderSize(0) + tree->getHeaderSize(1), tree->getViewportWidth());
  EXPECT_EQ(labelTexts(tree->getParent()), "Scene Elements\nFind:");
  ASSERT_NE(tree->getFirstItem(), nullptr);
  EXPECT_EQ(tree->getFirstItem()->getText(), "Root\tosg::Group");

  FXSwitcher* switcher = Probe::propertySwitcher(window);
  EXPECT_EQ(switcher->getCurrent(), 0);
  EXPECT_EQ(Probe::nodeNameField(window)->getText(), "Root");
  const char* titles[] = {"Node Properties\nName:", "Switch Node Properties\nName:\nActive Node:",
                          "PositionAttitudeTransform Node Properties\nName:\nTrans:\nRot:\nScale:",
                          "Geometry Node Properties\nName:\nVertices:",
                          "MatrixTransform Node Properties\nName:\nTrans:\nRot:\nScale:"};
  const std::vector<FXWindow*> panels = childrenOf(switcher);
  ASSERT_EQ(panels.size(), 5u);
  for (size_t i = 0; i < panels.size(); ++i) EXPECT_EQ(labelTexts(panels[i]), titles[i]);

  FXTable* table = Probe::vertexTable(window);
  EXPECT_EQ(table->getNumRows(), 0);
  EXPECT_EQ(table->getNumColumns(), 0);
  EXPECT_EQ(table->getVisibleRows(), 5);
  EXPECT_TRUE(table->isEditable());
  EXPECT_EQ(window->getTitle(), "Scene Graph Editor");
}

TEST_F(MainWindow, GrowingTheWindowGrowsTheCanvasAndTheTreeOnly) {
  ASSERT_TRUE(catchUp());  // the first layout is complete
  const FXint canvasWidth = canvas()->getWidth(), canvasHeight = canvas()->getHeight();
  const FXint columnWidth = rightColumn()->getWidth();
  const FXint treeHeight = window->getSceneTree()->getHeight();
  const FXint panelHeight = Probe::propertySwitcher(window)->getHeight();
  window->resize(window->getWidth() + 150, window->getHeight() + 100);
  ASSERT_TRUE(runUntil("the canvas to grow", [&] { return canvas()->getWidth() != canvasWidth; }));
  ASSERT_TRUE(catchUp());  // so is the layout the new size started
  EXPECT_EQ(canvas()->getWidth(), canvasWidth + 150);
  EXPECT_EQ(canvas()->getHeight(), canvasHeight + 100);
  EXPECT_EQ(rightColumn()->getWidth(), columnWidth);
  EXPECT_EQ(window->getSceneTree()->getHeight(), treeHeight + 100);
  EXPECT_EQ(Probe::propertySwitcher(window)->getHeight(), panelHeight);
}
