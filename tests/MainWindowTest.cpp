#include <fxkeys.h>
#include <osg/Group>

#include "ModalResponder.h"
#include "ViewerWindowProbe.h"
#include "WidgetGestures.h"
#include "WindowFixture.h"
#include "tree/SceneTree.h"

// Last: Xlib's macros clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace FX;

namespace {

typedef ViewerWindowProbe Probe;

// A key of the main window: the menu whose command shows it, and where
// that command sends its message.
struct Shortcut {
  // This text is both parsed into a key and compared with what the menu shows, so it has to be
  // spelled exactly as in the menu.
  const char* accel;
  FXMenuPane* menu;
  // Compared by address: the window for its own commands, the document's undo list for Undo and
  // Redo.
  FXObject* target;
  FXSelector id;
};

// Returns the direct children in sibling order, which the start-up test relies on to match panels
// with their titles.
std::vector<FXWindow*> childrenOf(FXWindow* parent) {
  std::vector<FXWindow*> children;
  for (FXWindow* child = parent->getFirst(); child; child = child->getNext()) children.push_back(child);
  return children;
}

}

class MainWindow : public WindowFixture {
protected:
  FXMenuCommand* saveCommand() const {
    // Save is taken to be the second entry of the File menu. The cast gives null for another kind
    // of widget, and the test checks the selector before it trusts the position.
    return dynamic_cast<FXMenuCommand*>(Probe::fileMenu(window)->getFirst()->getNext());
  }

  // The tree's parent is the frame with the "Scene Elements" and "Find:" labels; the column that
  // holds this frame is one level further up.
  FXWindow* rightColumn() const { return window->getSceneTree()->getParent()->getParent(); }
};

// Each key works anywhere in the main window: it reaches the menu command
// that shows it, which sends the command's message to its target.
TEST_F(MainWindow, EveryKeyAMenuShowsReachesItsCommand) {
  FXMenuPane* file = Probe::fileMenu(window);
  FXMenuPane* edit = Probe::editMenu(window);
  FXMenuPane* view = Probe::viewMenu(window);
  FXUndoList* undoList = &window->getDocument()->getHistory();
  const Shortcut shortcuts[] = {
      {"Ctrl-O", file, window, ViewerWindow::ID_OPEN},
      {"Ctrl-S", file, window, ViewerWindow::ID_SAVE},
      {"Ctrl-Shift-S", file, window, ViewerWindow::ID_SAVEAS},
      {"Ctrl-Q", file, window, ViewerWindow::ID_QUIT},
      {"Ctrl-Z", edit, undoList, FXUndoList::ID_UNDO},
      {"Ctrl-Y", edit, undoList, FXUndoList::ID_REDO},
      {"Ctrl-F", edit, window, ViewerWindow::ID_FIND},
      {"Ctrl-D", edit, window, ViewerWindow::ID_DUPLICATE},
      {"Ctrl-G", edit, window, ViewerWindow::ID_GROUP},
      {"Ctrl-V", view, window, ViewerWindow::ID_MANAGE_VIEWPORTS},
      {"V", view, window, ViewerWindow::ID_CREATE_VIEWPORT},
      {"R", view, window, ViewerWindow::ID_RESET_CAMERAS},
      {"F", view, window, ViewerWindow::ID_FRAME_SELECTED},
      {"A", view, window, ViewerWindow::ID_AMBIENT_COLOR},
      {"B", view, window, ViewerWindow::ID_BACKGROUND_COLOR},
  };
  for (const Shortcut& shortcut : shortcuts) {
    SCOPED_TRACE(shortcut.accel);
    // The accelerator table leads to the menu command and not to the final target, so a key and a
    // click on the menu take the same way.
    FXMenuCommand* command =
        dynamic_cast<FXMenuCommand*>(window->getAccelTable()->targetOfAccel(parseAccel(shortcut.accel)));
    // Fatal, because the checks below read the command.
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getParent(), shortcut.menu);
    EXPECT_EQ(command->getAccelText(), shortcut.accel);
    EXPECT_EQ(command->getTarget(), shortcut.target);
    EXPECT_EQ(command->getSelector(), shortcut.id);
  }
  // Redo has a second key, which no menu shows.
  EXPECT_EQ(window->getAccelTable()->targetOfAccel(parseAccel("Ctrl-Shift-Z")), undoList);
  // Delete shows its key but binds none: a text field or a table cell with
  // the focus keeps it for the text.
  ASSERT_EQ(parseAccel("Del"), static_cast<FXHotKey>(KEY_Delete));
  // Null means something here because the line above showed that the text parses to the Delete
  // key; a text that does not parse would find no target either.
  EXPECT_EQ(window->getAccelTable()->targetOfAccel(parseAccel("Del")), nullptr);
}

TEST_F(MainWindow, TheMenuBarTitlesOpenFileEditAndView) {
  // The search gives the first title, and the other two are its next siblings, so the order File,
  // Edit, View is checked as well.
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
  // A menu command gets its enabled state in a GUI update, which this call forces instead of
  // waiting for an idle moment.
  testApp()->forceRefresh();
  EXPECT_FALSE(save->isEnabled());

  // A rename through the visible name field sets the change mark.
  FXTextField* name = Probe::nodeNameField(window);
  // FALSE sets the text without notifying the window, so it is the Return below that commits the
  // name.
  name->setText("renamed", FALSE);
  pressReturn(name);
  EXPECT_TRUE(window->getDocument()->isModified());
  EXPECT_FALSE(save->isEnabled());  // only the next GUI update enables it
  testApp()->forceRefresh();
  EXPECT_TRUE(save->isEnabled());

  // Undoing the one change brings the document back to its unchanged state, and Save follows at
  // the next update.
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
                          "PositionAttitudeTransform Node Properties\nName:\nTrans:\nRot:\nrad, axis x\ny\nz\nScale:",
                          "Geometry Node Properties\nName:\nVertices:",
                          "MatrixTransform Node Properties\nName:\nTrans:\nRot:\nrad, axis x\ny\nz\nScale:"};
  const std::vector<FXWindow*> panels = childrenOf(switcher);
  ASSERT_EQ(panels.size(), 5u);
  for (size_t i = 0; i < panels.size(); ++i) EXPECT_EQ(labelTexts(panels[i]), titles[i]);

  FXTable* table = Probe::vertexTable(window);
  EXPECT_EQ(table->getNumRows(), 0);
  EXPECT_EQ(table->getNumColumns(), 0);
  EXPECT_EQ(table->getVisibleRows(), 3);  // the least it asks for; it grows with the window
  EXPECT_TRUE(table->isEditable());
  EXPECT_EQ(window->getTitle(), "Scene Graph Editor");
}

// The column beside the canvas keeps its width; its height is shared by
// the tree, the property panels and the render state, and each of them
// grows with the window by its share.
TEST_F(MainWindow, GrowingTheWindowGrowsTheCanvasAndEveryPaneOfTheColumn) {
  ASSERT_TRUE(catchUp());  // the first layout is complete
  const FXint canvasWidth = canvas()->getWidth(), canvasHeight = canvas()->getHeight();
  const FXint columnWidth = rightColumn()->getWidth();
  const std::vector<FXWindow*> panes = {window->getSceneTree()->getParent(), Probe::propertySwitcher(window),
                                        Probe::statePanel(window)};
  std::vector<FXint> heights;
  for (FXWindow* pane : panes) heights.push_back(pane->getHeight());
  window->resize(window->getWidth() + 150, window->getHeight() + 400);
  ASSERT_TRUE(runUntil("the canvas to grow", [&] { return canvas()->getWidth() != canvasWidth; }));
  ASSERT_TRUE(catchUp());  // so is the layout the new size started
  EXPECT_EQ(canvas()->getWidth(), canvasWidth + 150);
  EXPECT_EQ(canvas()->getHeight(), canvasHeight + 400);
  EXPECT_EQ(rightColumn()->getWidth(), columnWidth);
  FXint grown = 0;
  for (size_t k = 0; k < panes.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_GE(panes[k]->getHeight() - heights[k], 400 / 5) << "a pane that does not take its share";
    grown += panes[k]->getHeight() - heights[k];
  }
  EXPECT_EQ(grown, 400);
}

// Docks and task bars find the desktop entry of a window by its X class,
// which names the program.
TEST_F(MainWindow, TheWindowsXClassIsTheProgramsName) {
  XClassHint hint;
  ASSERT_NE(XGetClassHint(static_cast<Display*>(testApp()->getDisplay()), window->id(), &hint), 0);
  EXPECT_STREQ(hint.res_name, "scene-graph-editor");
  EXPECT_STREQ(hint.res_class, "scene-graph-editor");
  XFree(hint.res_name);
  XFree(hint.res_class);
}
