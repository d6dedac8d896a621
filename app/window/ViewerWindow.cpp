/*
 * Builds the editor's main window and ties its widgets to the document: the menus, the canvas, and
 * the column of scene tree and property panes beside it. Menu entries, tree, canvas and panels
 * send their messages to the window, and the message map picks the method for each. The
 * constructor only makes the widgets; create() then gives them their windows and the remembered
 * layout, and show() puts the window on the screen, in that order. The destructor frees what FOX
 * does not delete along with the window's children.
 */
#include "window/ViewerWindow.h"
#include "document/SafeSceneWriter.h"
#include "panels/HintTextField.h"
#include "panels/Inspector.h"
#include "panels/PropertyPanels.h"
#include "panels/StatePanel.h"
#include "panels/VertexTable.h"
#include "problems/ProblemsWindow.h"
#include "statistics/StatisticsWindow.h"
#include "selection/SelectionHighlight.h"
#include "views/HiddenNodes.h"
#include "views/TransformHandles.h"
#include "tree/SceneLabels.h"
#include "tree/SceneTree.h"
#include "window/AnimationDialog.h"
#include "window/CommandLine.h"
#include "window/ShareSplitter.h"
#include "window/WarningsButton.h"
#include "window/WindowClass.h"

#include <algorithm>
#include <osg/Group>

using namespace FX;

// An FXMAPFUNCS entry takes every id from its first to its last, so it depends on the order of the
// enum: ID_COPY, which has no entry of its own, reaches onCmdClipboard only while it lies between
// ID_CUT and ID_PASTE. A new id put inside such a range goes to that range's method too. Many
// entries come in pairs, SEL_COMMAND for the action and SEL_UPDATE for the state the menu entry
// shows, and both ranges of a pair have to change together.
FXDEFMAP(ViewerWindow) ViewerWindowMap[] = {
  FXMAPFUNC(SEL_CLOSE, 0, ViewerWindow::onCmdQuit),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_QUIT, ViewerWindow::onCmdQuit),
  FXMAPFUNC(SEL_UPDATE, ViewerWindow::ID_TITLE, ViewerWindow::onUpdTitle),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_OPEN, ViewerWindow::onCmdOpen),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_SAVE, ViewerWindow::onCmdSave),
  FXMAPFUNC(SEL_UPDATE, ViewerWindow::ID_SAVE, ViewerWindow::onUpdSave),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_SAVEAS, ViewerWindow::onCmdSaveAs),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_SAVE_COPY, ViewerWindow::onCmdSaveCopy),
  FXMAPFUNC(SEL_CHANGED, ViewerWindow::ID_DOCUMENT, ViewerWindow::onDocumentChanged),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_MANAGE_VIEWPORTS, ViewerWindow::onCmdManageViewports),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_CREATE_VIEWPORT, ViewerWindow::onCmdCreateViewport),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_RESET_CAMERAS, ViewerWindow::onCmdResetCameras),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_BACKGROUND_COLOR, ViewerWindow::onCmdBackgroundColor),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_AMBIENT_COLOR, ViewerWindow::onCmdAmbientColor),
  FXMAPFUNC(SEL_LEFTBUTTONPRESS, ViewerWindow::ID_CANVAS, ViewerWindow::onCanvasLeftPress),
  FXMAPFUNC(SEL_LEFTBUTTONRELEASE, ViewerWindow::ID_CANVAS, ViewerWindow::onCanvasLeftRelease),
  FXMAPFUNC(SEL_MOTION, ViewerWindow::ID_CANVAS, ViewerWindow::onCanvasMotion),
  FXMAPFUNC(SEL_CHANGED, ViewerWindow::ID_CANVAS, ViewerWindow::onCanvasDrawn),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_FRAME_SELECTED, ViewerWindow::onCmdFrameSelected),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_ANIMATION, ViewerWindow::onCmdAnimation),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_PAUSE_MOTION, ViewerWindow::onCmdPauseMotion),
  FXMAPFUNC(SEL_UPDATE, ViewerWindow::ID_PAUSE_MOTION, ViewerWindow::onUpdPauseMotion),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_PROPERTIES, ViewerWindow::onCmdProperties),
  FXMAPFUNC(SEL_UPDATE, ViewerWindow::ID_PROPERTIES, ViewerWindow::onUpdProperties),
  FXMAPFUNCS(SEL_COMMAND, ViewerWindow::ID_MOVE_HANDLES, ViewerWindow::ID_SCALE_HANDLES, ViewerWindow::onCmdHandleMode),
  FXMAPFUNCS(SEL_UPDATE, ViewerWindow::ID_MOVE_HANDLES, ViewerWindow::ID_SCALE_HANDLES, ViewerWindow::onUpdHandleMode),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_NEXT_HANDLES, ViewerWindow::onCmdNextHandles),
  FXMAPFUNCS(SEL_COMMAND, ViewerWindow::ID_HIDE_SELECTED, ViewerWindow::ID_SHOW_ALL, ViewerWindow::onCmdHiding),
  FXMAPFUNCS(SEL_UPDATE, ViewerWindow::ID_HIDE_SELECTED, ViewerWindow::ID_SHOW_ALL, ViewerWindow::onUpdHiding),
  FXMAPFUNC(SEL_KEYRELEASE, ViewerWindow::ID_SCENE_TREE, ViewerWindow::onHidingKeyRelease),
  FXMAPFUNC(SEL_KEYRELEASE, ViewerWindow::ID_CANVAS, ViewerWindow::onHidingKeyRelease),
  FXMAPFUNCS(SEL_COMMAND, ViewerWindow::ID_CREATE_FIRST, ViewerWindow::ID_CREATE_LAST, ViewerWindow::onCmdCreate),
  FXMAPFUNCS(SEL_UPDATE, ViewerWindow::ID_CREATE_FIRST, ViewerWindow::ID_CREATE_LAST, ViewerWindow::onUpdCreate),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_NEW, ViewerWindow::onCmdNew),
  FXMAPFUNCS(SEL_COMMAND, ViewerWindow::ID_MOVE_UP, ViewerWindow::ID_MOVE_DOWN, ViewerWindow::onCmdMoveSibling),
  FXMAPFUNCS(SEL_UPDATE, ViewerWindow::ID_MOVE_UP, ViewerWindow::ID_MOVE_DOWN, ViewerWindow::onUpdMoveSibling),
  FXMAPFUNCS(SEL_COMMAND, ViewerWindow::ID_CUT, ViewerWindow::ID_PASTE, ViewerWindow::onCmdClipboard),
  FXMAPFUNCS(SEL_UPDATE, ViewerWindow::ID_CUT, ViewerWindow::ID_PASTE, ViewerWindow::onUpdClipboard),
  FXMAPFUNC(SEL_CLIPBOARD_REQUEST, 0, ViewerWindow::onClipboardRequest),
  FXMAPFUNC(SEL_CLIPBOARD_LOST, 0, ViewerWindow::onClipboardLost),
  FXMAPFUNCS(SEL_COMMAND, ViewerWindow::ID_LIGHTING, ViewerWindow::ID_BACKFACE_CULLING, ViewerWindow::onCmdViewLook),
  FXMAPFUNCS(SEL_UPDATE, ViewerWindow::ID_LIGHTING, ViewerWindow::ID_BACKFACE_CULLING, ViewerWindow::onUpdViewLook),
  FXMAPFUNCS(SEL_COMMAND, ViewerWindow::ID_POLYGON_FILL, ViewerWindow::ID_POLYGON_POINT, ViewerWindow::onCmdPolygonMode),
  FXMAPFUNCS(SEL_UPDATE, ViewerWindow::ID_POLYGON_FILL, ViewerWindow::ID_POLYGON_POINT, ViewerWindow::onUpdPolygonMode),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_NEXT_POLYGON_MODE, ViewerWindow::onCmdNextPolygonMode),
  FXMAPFUNC(SEL_UPDATE, ViewerWindow::ID_NEXT_POLYGON_MODE, ViewerWindow::onUpdNextPolygonMode),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_STATISTICS, ViewerWindow::onCmdStatistics),
  FXMAPFUNC(SEL_UPDATE, ViewerWindow::ID_STATISTICS, ViewerWindow::onUpdStatistics),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_NEXT_STATISTICS_PAGE, ViewerWindow::onCmdNextStatisticsPage),
  FXMAPFUNC(SEL_KEYPRESS, 0, ViewerWindow::onKeyPress),
  FXMAPFUNC(SEL_FOCUSOUT, ViewerWindow::ID_SCENE_TREE, ViewerWindow::onKeysLeft),
  FXMAPFUNC(SEL_FOCUSOUT, ViewerWindow::ID_CANVAS, ViewerWindow::onKeysLeft),
  FXMAPFUNC(SEL_KEYPRESS, ViewerWindow::ID_PROPERTY_PANELS, ViewerWindow::onPanelFieldKeyPress),
  FXMAPFUNC(SEL_CHORE, ViewerWindow::ID_GIVE_KEYS_BACK, ViewerWindow::onChoreGiveKeysBack),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_EXPORT_IMAGE, ViewerWindow::onCmdExportImage),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_HELP_KEYS, ViewerWindow::onCmdHelpKeys),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_ABOUT, ViewerWindow::onCmdAbout),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_PROBLEMS, ViewerWindow::onCmdProblems),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_SCENE_STATISTICS, ViewerWindow::onCmdSceneStatistics),
  FXMAPFUNCS(SEL_COMMAND, ViewerWindow::ID_OPTIMIZE, ViewerWindow::ID_INDEX_MESHES, ViewerWindow::onCmdTool),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_FIND, ViewerWindow::onCmdFind),
  FXMAPFUNC(SEL_CHANGED, ViewerWindow::ID_FIND_FIELD, ViewerWindow::onChangedFindField),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_FIND_FIELD, ViewerWindow::onCmdFindField),
  FXMAPFUNC(SEL_KEYPRESS, ViewerWindow::ID_FIND_FIELD, ViewerWindow::onFindFieldKey),
  FXMAPFUNC(SEL_SELECTED, ViewerWindow::ID_SCENE_TREE, ViewerWindow::onSceneTreeSelected),
  FXMAPFUNC(SEL_DESELECTED, ViewerWindow::ID_SCENE_TREE, ViewerWindow::onSceneTreeDeselected),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_PROPERTY_PANELS, ViewerWindow::onPanelsStatus),
  FXMAPFUNC(SEL_DND_DROP, ViewerWindow::ID_SCENE_TREE, ViewerWindow::onSceneTreeDNDDrop),
  FXMAPFUNC(SEL_DND_REQUEST, ViewerWindow::ID_SCENE_TREE, ViewerWindow::onSceneTreeDNDRequest),
  FXMAPFUNC(SEL_DND_MOTION, ViewerWindow::ID_SCENE_TREE, ViewerWindow::onSceneTreeDNDMotion),
  FXMAPFUNC(SEL_DND_ENTER, ViewerWindow::ID_SCENE_TREE, ViewerWindow::onFileDragEntered),
  FXMAPFUNC(SEL_DND_ENTER, ViewerWindow::ID_CANVAS, ViewerWindow::onFileDragEntered),
  FXMAPFUNC(SEL_DND_MOTION, ViewerWindow::ID_CANVAS, ViewerWindow::onCanvasDNDMotion),
  FXMAPFUNC(SEL_DND_DROP, ViewerWindow::ID_CANVAS, ViewerWindow::onCanvasDNDDrop),
  FXMAPFUNC(SEL_CHORE, ViewerWindow::ID_TAKE_DROPPED_FILES, ViewerWindow::onChoreTakeDroppedFiles),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_RECENT_FILE, ViewerWindow::onCmdRecentFile),
  FXMAPFUNCS(SEL_COMMAND, ViewerWindow::ID_DELETE, ViewerWindow::ID_IMPORT, ViewerWindow::onCmdSceneEdit),
  FXMAPFUNCS(SEL_UPDATE, ViewerWindow::ID_DELETE, ViewerWindow::ID_IMPORT, ViewerWindow::onUpdSceneEdit),
  FXMAPFUNC(SEL_COMMAND, ViewerWindow::ID_MAKE_SINGLE_USER, ViewerWindow::onCmdMakeSingleUser),
  FXMAPFUNC(SEL_UPDATE, ViewerWindow::ID_MAKE_SINGLE_USER, ViewerWindow::onUpdMakeSingleUser),
  FXMAPFUNC(SEL_KEYPRESS, ViewerWindow::ID_SCENE_TREE, ViewerWindow::onDeleteKey),
  FXMAPFUNC(SEL_KEYPRESS, ViewerWindow::ID_CANVAS, ViewerWindow::onDeleteKey),
  FXMAPFUNC(SEL_RIGHTBUTTONPRESS, ViewerWindow::ID_SCENE_TREE, ViewerWindow::onSceneTreeRightPress),
  FXMAPFUNC(SEL_RIGHTBUTTONRELEASE, ViewerWindow::ID_SCENE_TREE, ViewerWindow::onSceneTreeRightRelease),
};

FXIMPLEMENT(ViewerWindow, FXMainWindow, ViewerWindowMap, ARRAYNUMBER(ViewerWindowMap))

namespace {
// The list of recent files is kept in the settings under this name, so changing it makes the
// program start with an empty list.
const char* const RECENT_FILES_GROUP = "Recent Files";
const FXint RIGHT_COLUMN_WIDTH = 380;   // the tree and the panels beside the canvas, at first
// The column's shares, in percent, of the tree, the property panels and
// the render state: the selected object's panels together get more than
// the tree, which scrolls well. The inspector, shown on request, takes its
// share of the column from them.
const int TREE_SHARE = 45;
const int PROPERTY_PANELS_SHARE = 25;
const int STATE_PANEL_SHARE = 30;
// Taken of the whole column's height, and only at the moment the inspector is shown. The other
// three panes are then weighed by the heights they have, not by the percentages above.
const int INSPECTOR_SHARE = 35;
}

// The inspector comes below the render state with its share of the column,
// and goes again leaving the others theirs: the column is shared anew by
// the heights the panes have, so that none is squeezed out of sight.
long ViewerWindow::onCmdProperties(FXObject*, FXSelector, void*) {
  // The cast is unchecked: it holds because the constructor makes the inspector a child of the
  // ShareSplitter, and it must change if the inspector ever gets a frame around it.
  ShareSplitter* column = static_cast<ShareSplitter*>(inspector->getParent());
  // The list has an entry for each pane, hidden ones too, while the splitter matches its weights
  // to the shown panes by position. The two agree because the inspector, the pane hidden here, is
  // the last: without it the first three weights still belong to the first three panes, and the
  // fourth goes unused.
  std::vector<int> heights = column->paneHeights();
  if (inspector->shown()) {
    inspector->hide();
  } else {
    // In a column 600 high the inspector weighs 600 * 35 / 100 = 210, in pixels like the heights
    // of the others. The height it reports itself is not used, since a pane that was hidden may
    // never have been laid out.
    heights.back() = column->getHeight() * INSPECTOR_SHARE / 100;   // the inspector is the column's last pane
    inspector->show();
  }
  // A pane without height would weigh nothing and get no part of the column by its weight, so each
  // counts for at least 1.
  for (int& height : heights) height = std::max(height, 1);
  // Sharing by new weights sets the splitter's last shared height back to 0, which makes its next
  // layout use these weights instead of the panes' present heights. It does so even though the
  // column's own height has not changed.
  column->shareBy(heights);
  return 1;
}

// The sender is the menu entry asking for its state during an idle update. The answer is read from
// the inspector itself, so there is no separate flag to keep in step when the inspector is shown
// or hidden.
long ViewerWindow::onUpdProperties(FXObject* sender, FXSelector, void*) {
  sender->handle(this, FXSEL(SEL_COMMAND, inspector->shown() ? ID_CHECK : ID_UNCHECK), NULL);
  return 1;
}

// FOX's run-time class information, which FXIMPLEMENT defines, needs a constructor without
// arguments. This one builds no widgets and leaves the canvas NULL, which is why the destructor
// tests it before removing views.
ViewerWindow::ViewerWindow()
    : document(NULL), statusBar(NULL), drawingNote(NULL), warningsButton(NULL), fileMenu(NULL), editMenu(NULL), createMenu(NULL), objectMenu(NULL), viewMenu(NULL), polygonModeMenu(NULL), helpMenu(NULL), findField(NULL), placesOfEdit(0), sceneTree(NULL), propertyPanels(NULL), statePanel(NULL), inspector(NULL), animationDialog(NULL), glVisual(NULL),
      canvas(NULL), pickPressed(false), selectionToShow(false), inspectorBehind(false), keysBeforeField(NULL), viewMaker(NULL, NULL, NULL, NULL),
      rememberedLayout(this), problemsWindow(NULL), statisticsWindow(NULL) {}

// The order of the body matters: buildMenus makes the status bar whose status line the panes take,
// the canvas is made before the document is shown in it, and the tree before the windows that are
// given it. In the initializer list viewMaker takes its pointers from highlight, handles and
// hiddenNodes. Members are initialized in the order the class declares them, whatever the order
// here, so those three have to be declared before it.
ViewerWindow::ViewerWindow(FXApp* app)
    : FXMainWindow(app, "Scene Graph Editor", NULL, NULL, DECOR_ALL, 0, 0, 850, 600, 0, 0, 0, 0, 0, 0),
      creatingViewport(false), dragStartX(0), dragStartY(0), loadScenePath(FXSystem::getCurrentDirectory()),
      document(app, this, ID_DOCUMENT), recentFiles(app, RECENT_FILES_GROUP, this, ID_RECENT_FILE),
      animationDialog(NULL), viewportDragStarted(false), pickPressed(false), pickPressX(0), pickPressY(0), selectionToShow(false),
      inspectorBehind(false), keysBeforeField(NULL),
      highlight(new SelectionHighlight), handles(new TransformHandles(&document)), hiddenNodes(new HiddenNodes),
      viewMaker(&document, highlight.get(), handles.get(), hiddenNodes.get()),
      rememberedLayout(this), problemsWindow(NULL), statisticsWindow(NULL) {
  // The window is its own target, so that its idle updates come back to it as ID_TITLE and
  // onUpdTitle can keep the title current.
  setTarget(this);
  setSelector(ID_TITLE);

  FXDockSite* topDock = new FXDockSite(this, LAYOUT_SIDE_TOP | LAYOUT_FILL_X);
  // These three docks start empty and take no pointer: they are there for the menu bar, which can
  // be dragged to them by its grip.
  new FXDockSite(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X);
  new FXDockSite(this, LAYOUT_SIDE_LEFT | LAYOUT_FILL_Y);
  new FXDockSite(this, LAYOUT_SIDE_RIGHT | LAYOUT_FILL_Y);
  buildMenus(topDock);

  // Made after the docks and the status bar, because the window packs its children in order and
  // the filling one takes the room that is left. With SPLITTER_REVERSED the right column keeps its
  // width when the window is resized, and the canvas takes the difference.
  FXSplitter* work = new FXSplitter(this, SPLITTER_HORIZONTAL | SPLITTER_REVERSED | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  FXVerticalFrame* canvasFrame = new FXVerticalFrame(work, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X | LAYOUT_FILL_Y,
                                                     0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
  // A visual is no child widget, so it does not go with the window's children; the destructor
  // deletes it.
  glVisual = new FXGLVisual(app, VISUAL_DOUBLEBUFFER);
  canvas = new tarnix::FXOSGCompositeViewer(canvasFrame, glVisual, this, ID_CANVAS, LAYOUT_FILL_X | LAYOUT_FILL_Y);
  // The document has to know its canvas before the first view is made, since ViewMaker asks the
  // document for it.
  document.showIn(canvas);

  // Wide enough for the longest type names beside the names of the tree.
  const std::vector<int> shares = {TREE_SHARE, PROPERTY_PANELS_SHARE, STATE_PANEL_SHARE};
  // Three shares serve four panes: the splitter counts only the shown ones, and the inspector
  // starts hidden. The shares go by position, so the children below have to be made in the order
  // tree, property panels, render state, inspector.
  ShareSplitter* rightColumn = new ShareSplitter(
      work, shares, SPLITTER_VERTICAL | SPLITTER_REVERSED | LAYOUT_FILL_X | LAYOUT_FILL_Y, RIGHT_COLUMN_WIDTH);
  rememberedLayout.watch(rightColumn);
  FXVerticalFrame* treeFrame = new FXVerticalFrame(rightColumn, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X | LAYOUT_FILL_Y,
                                                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  new FXLabel(treeFrame, "Scene Elements", NULL, FRAME_RAISED | FRAME_THICK | LAYOUT_FILL_X, 0, 0, 0, 0, 100, 100, 2, 2);
  // The row is made before the tree in the same frame, which places it above; the tree then fills
  // the rest.
  buildFindRow(treeFrame);
  sceneTree = new SceneTree(treeFrame, this, ID_SCENE_TREE,
                            FOLDINGLIST_EXTENDEDSELECT | FOLDINGLIST_SHOWS_LINES | FOLDINGLIST_SHOWS_BOXES |
                                FOLDINGLIST_ROOT_BOXES | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  // The test asks hiddenNodes at the time it is called, so the tree needs no copy of what is
  // hidden. An object that is no node, such as a state set, gives NULL in the cast and counts as
  // shown.
  sceneTree->setHiddenTest([this](const osg::Object* object) {
    const osg::Node* node = dynamic_cast<const osg::Node*>(object);
    return node && hiddenNodes->isHidden(node);
  });
  // The two widths make 200 + 150 = 350 of the column's first 380, so both headers fit beside the
  // frame. Widths kept in the settings take their place in create().
  sceneTree->appendHeader("Name", NULL, 200);
  sceneTree->appendHeader("Type", NULL, 150);

  propertyPanels = new PropertyPanels(rightColumn, &document, this, ID_PROPERTY_PANELS);
  statePanel = new StatePanel(rightColumn, &document);
  // The status line exists here only because buildMenus, called above, made the status bar.
  statePanel->setStatusLine(statusBar->getStatusLine());
  inspector = new Inspector(rightColumn, &document, statusBar->getStatusLine());
  // Hidden before the first layout, so that the splitter finds three shown panes for its three
  // shares.
  inspector->hide();
  // Each key names an entry of the settings, so renaming one loses the widths users have set. The
  // layout keeps pointers to the widths and not copies, so the tables must live as long as it is
  // used, and a new table has to be added here, before create() restores the widths.
  rememberedLayout.watchColumns("treecolumns", sceneTree->draggedColumns());
  rememberedLayout.watchColumns("vertexcolumns", propertyPanels->getVertexTable()->draggedColumns());
  rememberedLayout.watchColumns("ownstatecolumns", statePanel->ownColumns());
  rememberedLayout.watchColumns("appliedstatecolumns", statePanel->appliedColumns());
  // Both windows are given the tree, so they come after it. They are made once here and deleted by
  // the destructor.
  problemsWindow = new ProblemsWindow(this, &document, sceneTree, statusBar->getStatusLine());
  statisticsWindow = new StatisticsWindow(this, &document, sceneTree);

  // The empty scene's root starts closed, as nothing under it can open.
  sceneTree->showScene(document.getRoot());
  // The root item exists only after showScene has filled the tree. FALSE keeps the tree from
  // sending its target a message, as this is no action of the user.
  sceneTree->collapseTree(sceneTree->getFirstItem(), FALSE);
}

// Makes the menu bar and the status bar, though the latter is no menu: the constructor hands its
// status line to the panes it builds afterwards. The menus appear on the bar in the order of the
// calls at the end, so moving a call moves its menu.
void ViewerWindow::buildMenus(FXComposite* dockSite) {
  // The shell is the small window that holds the menu bar while it floats; docked, the bar sits in
  // the dock site it is given below.
  FXToolBarShell* menuShell = new FXToolBarShell(this, FRAME_RAISED, 0, 0, 0, 0, 4, 4);
  FXMenuBar* menuBar = new FXMenuBar(dockSite, menuShell, FRAME_THICK | LAYOUT_FILL_X, 0, 0, 0, 0, 3, 3, 2, 2, 4, 4);
  new FXToolBarGrip(menuBar, menuBar, FXDockBar::ID_TOOLBARGRIP, TOOLBARGRIP_DOUBLE, 0, 0, 0, 0, 0, 0, 0, 0);
  statusBar = new FXStatusBar(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | STATUSBAR_WITH_DRAGCORNER, 0, 0, 0, 0, 3, 3, 2, 2,
                              4, 0);
  warningsButton = new WarningsButton(statusBar);
  drawingNote = new FXLabel(statusBar, FXString::null, NULL, LAYOUT_RIGHT | LAYOUT_CENTER_Y | FRAME_SUNKEN);
  // The note starts without text, and hidden it takes no room in the status bar.
  drawingNote->hide();

  buildFileMenu(menuBar);
  buildEditMenu(menuBar);
  buildViewMenu(menuBar);
  buildCreateMenu(menuBar);
  buildObjectMenu(menuBar);
  buildHelpMenu(menuBar);
}

// The recent files name their own entries and hide those without a file,
// and the separator below them while there are none.
void ViewerWindow::buildFileMenu(FXMenuBar* menuBar) {
  fileMenu = new FXMenuPane(this, 0);
  // Tabs split such a label into the text, the key and the help for the status line. FOX also
  // enters the key in the window's accelerator table, so it works while the menu is closed. Two
  // tabs in a row leave the key out, as in Save a Copy.
  new FXMenuCommand(fileMenu, "&Open...\tCtrl-O\tLoad 3D scene data from a file", NULL, this, ID_OPEN);
  new FXMenuCommand(fileMenu, "&Save\tCtrl-S\tSave 3D scene data to file", NULL, this, ID_SAVE);
  new FXMenuCommand(fileMenu, "Save &As...\tCtrl-Shift-S\tSave 3D scene data to a file", NULL, this, ID_SAVEAS);
  new FXMenuCommand(fileMenu, "Save a &Copy...\t\tWrite the scene to another file and go on editing this one", NULL,
                    this, ID_SAVE_COPY);
  new FXMenuCommand(fileMenu, "&Export Image...\t\tWrite the focused view to a PNG or JPEG image", NULL, this,
                    ID_EXPORT_IMAGE);
  new FXMenuCommand(fileMenu, "&Import...\t\tAdd the scene of a file to the selected group", NULL, this, ID_IMPORT);
  new FXMenuCommand(fileMenu, "&New\tCtrl-N\tStart an empty scene", NULL, this, ID_NEW);
  new FXMenuSeparator(fileMenu);
  // FOX numbers these ids in a row, so the loop makes ten entries. They send their messages to the
  // list of recent files and not to the window; the list then sends the file chosen on to the
  // window as ID_RECENT_FILE.
  for (FXSelector id = FXRecentFiles::ID_FILE_1; id <= FXRecentFiles::ID_FILE_10; ++id)
    new FXMenuCommand(fileMenu, FXString::null, NULL, &recentFiles, id);
  FXMenuSeparator* recentFilesEnd = new FXMenuSeparator(fileMenu);
  recentFilesEnd->setTarget(&recentFiles);
  recentFilesEnd->setSelector(FXRecentFiles::ID_ANYFILES);
  new FXMenuCommand(fileMenu, "&Quit\tCtrl-Q\tExit application", NULL, this, ID_QUIT);
  new FXMenuTitle(menuBar, "&File", NULL, fileMenu);
}

// The undo list itself is the target: its updates enable the two commands
// and name the step each would take.
void ViewerWindow::buildEditMenu(FXMenuBar* menuBar) {
  editMenu = new FXMenuPane(this, 0);
  // The Undo and Redo entries keep this bare pointer. It stays valid for them because the
  // destructor deletes the edit menu in its body, before the document, a member, is destroyed.
  EditHistory* history = &document.getHistory();
  new FXMenuCommand(editMenu, "&Undo\tCtrl-Z\tUndo the last edit", NULL, history, FXUndoList::ID_UNDO);
  new FXMenuCommand(editMenu, "&Redo\tCtrl-Y\tRedo the last undone edit", NULL, history, FXUndoList::ID_REDO);
  // A menu entry takes one key from its label, so the second key for Redo goes into the
  // accelerator table by hand. It sends the history the same command as the entry does.
  getAccelTable()->addAccel(parseAccel("Ctrl-Shift-Z"), history, FXSEL(SEL_COMMAND, FXUndoList::ID_REDO));
  new FXMenuSeparator(editMenu);
  // Ctrl-X, Ctrl-C and Ctrl-V act in the tree only, where they are taken
  // before the window's accelerators: Ctrl-V is the viewport manager's.
  const struct {
    const char* label;
    // Only drawn beside the label; it does not make the key work.
    const char* keys;
    FXSelector id;
  } clipboard[] = {
      {"Cut\t\tPut the selected element on the clipboard and delete it", "Ctrl-X", ID_CUT},
      {"&Copy\t\tPut the selected element on the clipboard as scene text", "Ctrl-C", ID_COPY},
      {"&Paste\t\tAdd the scene on the clipboard to the selected group", "Ctrl-V", ID_PASTE},
  };
  for (const auto& entry : clipboard) {
    FXMenuCommand* command = new FXMenuCommand(editMenu, entry.label, NULL, this, entry.id);
    // Setting the text leaves the accelerator table alone. In the label, between the tabs, Ctrl-V
    // would become a key of the whole window and compete with the one of Manage Viewports.
    command->setAccelText(entry.keys);
  }
  new FXMenuSeparator(editMenu);
  // The Delete key is no accelerator: it deletes only where the tree or a
  // view has the focus, never in a text field or a table.
  FXMenuCommand* deleteCommand =
      new FXMenuCommand(editMenu, "&Delete\t\tDelete the selected element from its parent", NULL, this, ID_DELETE);
  deleteCommand->setAccelText("Del");
  // The entries from here to Add Matrix Transform have no line of their own in the message map.
  // They rely on their ids lying between ID_DELETE and ID_IMPORT, whose range also brings the
  // updates that set their state.
  new FXMenuCommand(editMenu, "D&uplicate\tCtrl-D\tPut a copy of the selected element after it", NULL, this,
                    ID_DUPLICATE);
  new FXMenuCommand(editMenu, "&Group\tCtrl-G\tPut the selected node under a new group", NULL, this, ID_GROUP);
  new FXMenuCommand(editMenu, "Add &Transform\t\tPut the selected node under a new transform", NULL, this,
                    ID_ADD_TRANSFORM);
  new FXMenuCommand(editMenu, "Add &Matrix Transform\t\tPut the selected node under a new matrix transform", NULL,
                    this, ID_ADD_MATRIX_TRANSFORM);
  // Like Delete, these keys act where the tree or a view has the focus.
  FXMenuCommand* moveUp =
      new FXMenuCommand(editMenu, "Mo&ve Up\t\tPut the selected element before its previous sibling", NULL, this,
                        ID_MOVE_UP);
  moveUp->setAccelText("Alt-Up");
  FXMenuCommand* moveDown =
      new FXMenuCommand(editMenu, "Move Do&wn\t\tPut the selected element after its next sibling", NULL, this,
                        ID_MOVE_DOWN);
  moveDown->setAccelText("Alt-Down");
  new FXMenuCommand(editMenu,
                    "Make &Single User\t\tGive the selected place of a shared element a copy of its own", NULL,
                    this, ID_MAKE_SINGLE_USER);
  new FXMenuSeparator(editMenu);
  new FXMenuCommand(editMenu, "&Find...\tCtrl-F\tShow only the scene elements whose name holds a text, or whose class does after type:", NULL, this, ID_FIND);
  new FXMenuSeparator(editMenu);
  // The last four entries of this menu share onCmdTool. Simplify and Smooth Normals reach it only
  // while their ids lie between ID_OPTIMIZE and ID_INDEX_MESHES, and a further tool needs its id
  // in that range too.
  new FXMenuCommand(editMenu, "&Optimize Scene...\t\tRun the optimizer's passes on a copy of the scene, which takes its place",
                    NULL, this, ID_OPTIMIZE);
  new FXMenuCommand(editMenu, "&Simplify...\t\tKeep a share of the triangles of the geometries below the selection",
                    NULL, this, ID_SIMPLIFY);
  new FXMenuCommand(editMenu, "Smooth &Normals\t\tGive the geometries below the selection smooth normals", NULL,
                    this, ID_SMOOTH_NORMALS);
  new FXMenuCommand(editMenu, "&Index Meshes\t\tShare the equal vertices of the geometries below the selection",
                    NULL, this, ID_INDEX_MESHES);
  new FXMenuTitle(menuBar, "&Edit", NULL, editMenu);
}

void ViewerWindow::buildViewMenu(FXMenuBar* menuBar) {
  viewMenu = new FXMenuPane(this, 0);
  new FXMenuCommand(viewMenu, "&Manage Viewports...\tCtrl-V\tDisplay the viewport management dialog", NULL, this,
                    ID_MANAGE_VIEWPORTS);
  new FXMenuCommand(viewMenu, "Create Viewport\tV\tCreate a viewport by dragging the mouse on the canvas", NULL, this,
                    ID_CREATE_VIEWPORT);
  new FXMenuSeparator(viewMenu);
  new FXMenuCommand(viewMenu, "&Reset Cameras\tR\tReset the camera(s) to the default position", NULL, this,
                    ID_RESET_CAMERAS);
  new FXMenuCommand(viewMenu, "&Frame Selected\tF\tMove the camera to show the selected element", NULL, this,
                    ID_FRAME_SELECTED);
  new FXMenuSeparator(viewMenu);
  new FXMenuCommand(viewMenu, "Set &Ambient Light Color\tA\tSet the ambient light color for the current viewport", NULL,
                    this, ID_AMBIENT_COLOR);
  new FXMenuCommand(viewMenu, "Set &Background Color\tB\tSet the background color for the current viewport", NULL,
                    this, ID_BACKGROUND_COLOR);
  new FXMenuSeparator(viewMenu);
  buildViewToolItems(viewMenu);
  new FXMenuSeparator(viewMenu);
  // No state is set here for this check or for Pause All Motion below: their marks come with the
  // idle updates, from onUpdProperties and onUpdPauseMotion. A mark is therefore right also when
  // the state was changed by other means than the menu.
  new FXMenuCheck(viewMenu, "&Properties\tCtrl-I\tShow every property of the selected object below its panels", this,
                  ID_PROPERTIES);
  new FXMenuCommand(viewMenu, "A&nimation...\t\tPlay the animations of the scene", NULL, this, ID_ANIMATION);
  new FXMenuCheck(viewMenu, "Pa&use All Motion\t\tHold still every animation, sequence and particle effect of the views",
                  this, ID_PAUSE_MOTION);
  new FXMenuCommand(viewMenu, "Pr&oblems...\t\tList what is wrong with the scene's data, with fixes", NULL, this,
                    ID_PROBLEMS);
  new FXMenuCommand(viewMenu, "Sc&ene Statistics...\t\tCount what the scene or the selected subtree holds", NULL,
                    this, ID_SCENE_STATISTICS);
  new FXMenuTitle(menuBar, "&View", NULL, viewMenu);
}

// The handles and what the views hide: ways of working on the selected
// object in the views.
void ViewerWindow::buildObjectMenu(FXMenuBar* menuBar) {
  objectMenu = new FXMenuPane(this, 0);
  // FOX does not make menu radios exclude each other. That only one of the three is marked depends
  // on onUpdHandleMode, which answers the updates of the ids from ID_MOVE_HANDLES to
  // ID_SCALE_HANDLES.
  new FXMenuRadio(objectMenu, "Mo&ve Handles\t\tDrag the selected transform along its axes", this, ID_MOVE_HANDLES);
  new FXMenuRadio(objectMenu, "Rotat&e Handles\t\tTurn the selected transform about its axes", this,
                  ID_ROTATE_HANDLES);
  new FXMenuRadio(objectMenu, "Scale Han&dles\t\tScale the selected transform along its axes", this, ID_SCALE_HANDLES);
  new FXMenuCommand(objectMenu, "Ne&xt Handles\tE\tGo on from the move to the rotate to the scale handles", NULL, this,
                    ID_NEXT_HANDLES);
  new FXMenuSeparator(objectMenu);
  // As Delete, the keys act where the tree or a view has the focus; Alt-H
  // elsewhere stays the Help menu's.
  const struct {
    const char* label;
    const char* keys;
    FXSelector id;
  } hiding[] = {
      {"&Hide Selected\t\tHide the selected element in the views", "H", ID_HIDE_SELECTED},
      {"Hide &Others\t\tHide everything but the selected element in the views", "Shift-H", ID_HIDE_OTHERS},
      {"Sho&w All\t\tShow every hidden element again", "Alt-H", ID_SHOW_ALL},
  };
  for (const auto& entry : hiding) {
    FXMenuCommand* command = new FXMenuCommand(objectMenu, entry.label, NULL, this, entry.id);
    // As in the edit menu, the key is only drawn. Made an accelerator, Alt-H would clash with the
    // one that the & in the Help title gives that menu.
    command->setAccelText(entry.keys);
  }
  new FXMenuTitle(menuBar, "&Object", NULL, objectMenu);
}

// Help stands at the right end of the menu bar, where users look for it.
void ViewerWindow::buildHelpMenu(FXMenuBar* menuBar) {
  helpMenu = new FXMenuPane(this, 0);
  new FXMenuCommand(helpMenu, "&Keys and Mouse...\tF1\tList the keys and the mouse gestures of the views and the menus",
                    NULL, this, ID_HELP_KEYS);
  new FXMenuSeparator(helpMenu);
  new FXMenuCommand(helpMenu, "&About Scene Graph Editor...\t\tShow the version of the program and its libraries", NULL,
                    this, ID_ABOUT);
  new FXMenuTitle(menuBar, "&Help", NULL, helpMenu, LAYOUT_RIGHT);
}

// Only Return looks further: leaving the field is no request for the next row.
void ViewerWindow::buildFindRow(FXComposite* treeFrame) {
  FXHorizontalFrame* row = new FXHorizontalFrame(treeFrame, LAYOUT_FILL_X, 0, 0, 0, 0, 2, 2, 2, 2, 4, 0);
  new FXLabel(row, "Find:", NULL, JUSTIFY_LEFT | LAYOUT_CENTER_Y, 0, 0, 0, 0, 2, 2, 2, 2);
  // Each change of the text arrives as SEL_CHANGED in onChangedFindField, and Return as
  // SEL_COMMAND in onCmdFindField. Without TEXTFIELD_ENTER_ONLY the field would send the command
  // on losing the focus as well. The width of 0 columns leaves its size to LAYOUT_FILL_X.
  findField = new FXTextField(row, 0, this, ID_FIND_FIELD, TEXTFIELD_NORMAL | TEXTFIELD_ENTER_ONLY | LAYOUT_FILL_X, 0, 0,
                              0, 0, 2, 2, 2, 2);
}

// The history goes first: its steps hold views whose cameras draw into
// the canvas.
ViewerWindow::~ViewerWindow() {
  document.getHistory().forgetSteps();
  delete animationDialog;
  // A chore still waiting would be sent to a window that is gone. Removing one that was never
  // added does nothing, so neither needs a test.
  getApp()->removeChore(this, ID_GIVE_KEYS_BACK);
  getApp()->removeChore(this, ID_TAKE_DROPPED_FILES);
  while (canvas && canvas->getNumViews() != 0) removeView(0);
  // Menu panes are popups: the window owns them, but their parent is the root window, so they are
  // not deleted with the window's children. A new menu needs its line here. Deleting one that is
  // NULL, as after the constructor without arguments, does nothing.
  delete fileMenu;
  delete editMenu;
  delete createMenu;
  delete objectMenu;
  delete viewMenu;
  delete polygonModeMenu;
  delete helpMenu;
  // These two go while the tree and the status line they were given still exist: the window's own
  // children are deleted only afterwards, by the base class's destructor.
  delete problemsWindow;
  delete statisticsWindow;
  delete glVisual;
}

namespace {

// A save that was killed leaves its hidden folder beside the scene it
// wrote: those of the scenes last saved are cleared at start.
void removeAbandonedSaves(const FXRecentFiles& recent) {
  std::vector<std::string> files;
  // The list counts its files from 1, so the last index is getMaxFiles() itself. A place without a
  // file gives an empty name and is passed over: with 3 files kept out of 10, the writer gets 3
  // names.
  for (FXint index = 1; index <= recent.getMaxFiles(); ++index) {
    const FXString file = recent.getFile(index);
    if (!file.empty()) files.push_back(file.text());
  }
  SafeSceneWriter::removeAbandonedFoldersBeside(files);
}

}

// Runs once the widgets are built and before show(). The base class comes first, as it makes the
// real windows of this one and its children; what follows works on those.
void ViewerWindow::create() {
  FXMainWindow::create();
  WindowClass::set(this, CommandLine::programName());
  // FOX allows this only for a window that has been created, so it cannot move to the constructor,
  // where the canvas is made.
  canvas->dropEnable();
  // The layout is restored between creating and showing the window: show() then asks whether a
  // place was restored, and the user does not see the window jump.
  rememberedLayout.restore(getApp()->reg());
  // The path the constructor set, the current directory, serves as the default, so a start without
  // the entry keeps it.
  loadScenePath = getApp()->reg().readStringEntry("SETTINGS", "loadscenepath", loadScenePath.text());
  removeAbandonedSaves(recentFiles);
}

// A remembered place wins over the placement the caller asks for. Called with PLACEMENT_SCREEN, a
// first start centres the window on the screen, while a later one passes PLACEMENT_DEFAULT, so
// that the window is not moved from where restore put it.
void ViewerWindow::show(FXuint placement) {
  FXMainWindow::show(rememberedLayout.restored() ? static_cast<FXuint>(PLACEMENT_DEFAULT) : placement);
}
