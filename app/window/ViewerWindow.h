#ifndef VIEWERWINDOW_H
#define VIEWERWINDOW_H

#include <fx.h>
#include <fx3d.h>
#include <osg/ref_ptr>
#include <osg/Vec3>
#include <string>
#include <vector>

#include "document/SceneDocument.h"
#include "editing/SceneEditRule.h"
#include "editing/TransformParts.h"
#include "tarnix/FXOSGCompositeViewer.h"
#include "window/FileDrop.h"
#include "window/RememberedLayout.h"
#include "window/ViewMaker.h"

namespace osg {
class Node;
class Geometry;
class Object;
class Image;
}

class PropertyPanels;
class ProblemsWindow;
class SelectionHighlight;
class TransformHandles;
class HiddenNodes;
class StatisticsWindow;
class SceneTree;
class SceneWriter;
class AnimationDialog;
class Inspector;
class StatePanel;
class WarningsButton;

/// The editor's main window: the 3D canvas with its views, the scene tree
/// and the property panels of the selected object, all showing the scene
/// document, whose changes the window hears of in one handler.
class ViewerWindow : public FX::FXMainWindow {
  FXDECLARE(ViewerWindow)
  friend class ViewerWindowProbe;   // lets the tests look at the widgets and state
private:
  bool                            creatingViewport;    // the Create Viewport drag mode is on
  FX::FXint                       dragStartX;          // canvas x of the press that began a viewport drag
  FX::FXint                       dragStartY;          // canvas y (downward) of that press
  FX::FXString                    loadScenePath;       // start directory of the Open dialog while the scene has no file
  SceneDocument                   document;            // the scene, its file and its history
  FX::FXRecentFiles               recentFiles;         // scenes last opened or saved, kept in the registry
  FX::FXStatusBar*                statusBar;           // loads and saves as they go and end, the selection, menu help
  FX::FXLabel*                    drawingNote;         // on the status bar while the views show only part of the scene
  WarningsButton*                 warningsButton;      // on the status bar while the last file read warned
  FX::FXMenuPane*                 fileMenu;            // File menu, owned by the window
  FX::FXMenuPane*                 editMenu;            // Edit menu, owned by the window
  FX::FXMenuPane*                 createMenu;          // Create menu, owned by the window
  FX::FXMenuPane*                 objectMenu;          // Object menu (handles, hiding), owned by the window
  FX::FXMenuPane*                 viewMenu;            // View menu, owned by the window
  FX::FXMenuPane*                 polygonModeMenu;     // View > Polygon Mode, owned by the window
  FX::FXMenuPane*                 helpMenu;            // Help menu, owned by the window
  FX::FXTextField*                findField;           // "Find:" above the tree, names to look for
  unsigned long long              placesOfEdit;        // how many places of the scene the last edit changed
  SceneTree*                      sceneTree;           // one row per node, drawable and primitive set
  PropertyPanels*                 propertyPanels;      // the selected object's name, children, transform or vertices
  StatePanel*                     statePanel;          // the render state of the selected object, below its panel
  Inspector*                      inspector;           // every property of the selected object, below the render state when shown
  AnimationDialog*                animationDialog;     // View > Animation, made when first asked for; owned by the window
  FX::FXGLVisual*                 glVisual;            // the canvas's visual, owned by the window
  tarnix::FXOSGCompositeViewer*   canvas;              // the canvas, owned by the widget tree
  bool                            viewportDragStarted; // a left press came while creating a viewport
  bool                            pickPressed;         // a left press outside the mode that a release may make a pick
  FX::FXint                       pickPressX;          // canvas x of that press
  FX::FXint                       pickPressY;          // canvas y (downward) of that press
  bool                            selectionToShow;     // a change of the step being told left the selection to be shown anew
  bool                            inspectorBehind;     // a change of the step touched what the inspector shows, not shown yet
  FX::FXWindow*                   keysBeforeField;     // the tree or the canvas, whichever had the keys last, or NULL
  osg::ref_ptr<SelectionHighlight> highlight;          // the box around the selected object in every view
  osg::ref_ptr<TransformHandles>   handles;            // the selected transform's handles in every view
  osg::ref_ptr<HiddenNodes>        hiddenNodes;        // what the user hid from the views, which no save sees
  ViewMaker                       viewMaker;           // makes the views of the scene, with the highlight
  FileDrop                        fileDrop;            // files dragged from other programs onto the canvas or the tree
  RememberedLayout                rememberedLayout;    // the window's place, size and panes as the last run left them
  FX::FXString                    clipboardText;       // the copy the window offers while it has the clipboard
  ProblemsWindow*                 problemsWindow;      // View > Problems, owned by the window
  StatisticsWindow*               statisticsWindow;    // View > Scene Statistics, owned by the window
protected:
  ViewerWindow();
private:
  ViewerWindow(const ViewerWindow&);
  ViewerWindow& operator=(const ViewerWindow&);

  void buildMenus(FX::FXComposite* dockSite);
  void buildFindRow(FX::FXComposite* treeFrame);
  void buildFileMenu(FX::FXMenuBar* menuBar);
  void buildEditMenu(FX::FXMenuBar* menuBar);
  void buildCreateMenu(FX::FXMenuBar* menuBar);
  void buildObjectMenu(FX::FXMenuBar* menuBar);
  void addCreateEntries(FX::FXMenuPane* menu);
  void buildViewMenu(FX::FXMenuBar* menuBar);
  void buildHelpMenu(FX::FXMenuBar* menuBar);
  void buildViewToolItems(FX::FXMenuPane* menu);

  // The document's changes
  void showRoot();
  void listScene(bool keepOpen);
  void showVertices(osg::Geometry* geometry, FX::FXint firstRow, FX::FXint count);
  void showMovedChild(const SceneChange& change);
  void showEditedProperties(const SceneChange& change);
  void showStateChange(const SceneChange& change);
  void showPropertyChange(const SceneChange& change);
  void showAddedChild(const SceneChange& change);
  void showRemovedChild(const SceneChange& change);

  // Render state: the state panel follows the selected row
  void showState();

  // Edits of the scene's structure: the row they apply to, and what they do
  SelectedRow selectedRow() const;
  SelectedRow selectedRow(const FX::FXFoldingItem* row) const;
  std::vector<FX::FXFoldingItem*> editedRows() const;
  FX::FXString refusalOf(SceneEdit edit, const std::vector<FX::FXFoldingItem*>& rows) const;
  bool groupable(const std::vector<FX::FXFoldingItem*>& rows) const;
  std::vector<ChildPlace> distinctPlaces(const std::vector<FX::FXFoldingItem*>& rows) const;
  ChildPlace placeOfRow(const FX::FXFoldingItem* row) const;
  void deleteRows(const std::vector<FX::FXFoldingItem*>& rows);
  void duplicateRows(const std::vector<FX::FXFoldingItem*>& rows);
  void groupRows(const std::vector<FX::FXFoldingItem*>& rows, FX::FXSelector edit);
  osg::Group* createParent() const;
  void importInto(osg::Group* parent);
  bool importFile(const FX::FXString& path, osg::Group* parent);
  void popUpEditMenu(FX::FXint rootX, FX::FXint rootY);

  // Tools: the edit a tool makes of the selection or the whole scene
  osg::Node* toolTarget() const;
  EditCommand* makeToolEdit(SceneWriter& writer, FX::FXSelector id, unsigned int passes, double share);

  // Viewport drag
  void endViewportDrag();

  // Handles: a drag of the selected transform's handles in a view
  bool pressHandle(const FX::FXEvent& event);
  void dragHandle(const FX::FXEvent& event);
  void releaseHandle(const FX::FXEvent& event);
  void showDragStatus();

  // Reordering: a child at another position among its siblings
  bool isReorderable(const FX::FXFoldingItem* row) const;
  bool reorderKey(const FX::FXEvent& event);
  bool dropBesideRow(FX::FXFoldingItem* row, FX::FXint x, FX::FXint y);

  // The clipboard: the selected subtrees as the library's text
  std::vector<osg::Node*> copiedNodes() const;
  bool copySelection();
  void pasteIntoSelection();
  bool clipboardKey(const FX::FXEvent& event);

  // Hiding: a way of looking, no edit
  bool hidingKey(const FX::FXEvent& event);
  std::vector<osg::NodePath> selectedSpatialWays() const;
  FX::FXString namedForHiding(const std::vector<osg::NodePath>& ways) const;

  // Keys: where they go
  bool isTypingInto(const FX::FXWindow* widget) const;
  FX::FXWindow* focusedWidget() const;
  bool isPlainAccelerator(const FX::FXEvent& event);

  // View tools: the picture of a view written to a file
  bool writeImage(const osg::Image& picture, const FX::FXString& path);

  // Picking: a click without motion selects the row of the drawable under it
  bool isClick(const FX::FXEvent& release) const;
  void pickAt(FX::FXint x, FX::FXint y, bool adding);

  // Selection: what shows the selected row
  void showSelection();
  void showSelectionStatus();
  FX::FXString selectionStatus() const;

  // Find
  void showFindResult(bool found);
  void endFind();

  // Drag and drop
  bool droppedItemIsSelection() const;
  void reparentSelection(FX::FXFoldingItem* targetItem);
  osg::Group* importGroupAt(FX::FXint x, FX::FXint y) const;

  // The status line
  void reportStatus(const FX::FXString& message);
  void notePlacesOf(const SceneChange& change);
  void noteInspectedChange(const SceneChange& change);
  bool selectionIsShared() const;
  void showNotesAfter(const SceneChange& change);
  FX::FXString withPlacesOfEdit(const FX::FXString& message) const;

  // Documents: a load or save under the wait cursor, with the error box on failure
  FX::FXString dialogDirectory() const;
  bool loadAndReport(const FX::FXString& path);
  void showProgress(const FX::FXString& message);
  void showLoadEnded();
  // What a write makes of the file: the document's own, an export that
  // cannot hold the whole scene, or a copy the user asked for.
  enum WriteKind { WRITE_SAVE, WRITE_EXPORT, WRITE_COPY };
  bool saveAndReport(const FX::FXString& path, WriteKind kind = WRITE_SAVE);
  bool writeDocument(const char* path, std::string& completeCopy, WriteKind kind);
  bool acceptLoss(const FX::FXString& path, bool& lossy);
  bool settleExternalEdits(const FX::FXString& path, std::vector<std::string>& files, bool& leftOut);
  bool chooseSaveTarget(FX::FXFileDialog& dialog, FX::FXString& target, bool& lossy);
  bool restoreRecoveryCopy(const RecoveryStore::Copy& copy);
  void rememberRecentFile(const FX::FXString& path);
  void shareRecentFile(const FX::FXString& path);
  void forgetRecentFile(const FX::FXString& path);
public:
  // Documents
  long onCmdQuit(FX::FXObject*, FX::FXSelector, void*);
  long onUpdTitle(FX::FXObject*, FX::FXSelector, void*);
  long onCmdOpen(FX::FXObject*, FX::FXSelector, void*);
  long onCmdSave(FX::FXObject*, FX::FXSelector, void*);
  long onUpdSave(FX::FXObject*, FX::FXSelector, void*);
  long onCmdSaveAs(FX::FXObject*, FX::FXSelector, void*);
  long onCmdSaveCopy(FX::FXObject*, FX::FXSelector, void*);
  long onDocumentChanged(FX::FXObject*, FX::FXSelector, void*);

  // Views
  long onCmdManageViewports(FX::FXObject*, FX::FXSelector, void*);
  long onCmdCreateViewport(FX::FXObject*, FX::FXSelector, void*);
  long onCmdResetCameras(FX::FXObject*, FX::FXSelector, void*);
  long onCmdBackgroundColor(FX::FXObject*, FX::FXSelector, void*);
  long onCmdAmbientColor(FX::FXObject*, FX::FXSelector, void*);
  long onCanvasLeftPress(FX::FXObject*, FX::FXSelector, void*);
  long onCanvasLeftRelease(FX::FXObject*, FX::FXSelector, void*);
  long onCanvasMotion(FX::FXObject*, FX::FXSelector, void*);
  long onCanvasDrawn(FX::FXObject*, FX::FXSelector, void*);
  long onCmdFrameSelected(FX::FXObject*, FX::FXSelector, void*);
  long onCmdAnimation(FX::FXObject*, FX::FXSelector, void*);
  long onCmdPauseMotion(FX::FXObject*, FX::FXSelector, void*);
  long onUpdPauseMotion(FX::FXObject*, FX::FXSelector, void*);
  long onCmdProperties(FX::FXObject*, FX::FXSelector, void*);
  long onUpdProperties(FX::FXObject*, FX::FXSelector, void*);
  long onCmdHandleMode(FX::FXObject*, FX::FXSelector, void*);
  long onUpdHandleMode(FX::FXObject*, FX::FXSelector, void*);
  long onCmdNextHandles(FX::FXObject*, FX::FXSelector, void*);
  long onCmdHiding(FX::FXObject*, FX::FXSelector, void*);
  long onCmdCreate(FX::FXObject*, FX::FXSelector, void*);
  long onCmdMoveSibling(FX::FXObject*, FX::FXSelector, void*);
  long onCmdClipboard(FX::FXObject*, FX::FXSelector, void*);
  long onUpdClipboard(FX::FXObject*, FX::FXSelector, void*);
  long onClipboardRequest(FX::FXObject*, FX::FXSelector, void*);
  long onClipboardLost(FX::FXObject*, FX::FXSelector, void*);
  long onUpdMoveSibling(FX::FXObject*, FX::FXSelector, void*);
  long onUpdCreate(FX::FXObject*, FX::FXSelector, void*);
  long onCmdNew(FX::FXObject*, FX::FXSelector, void*);
  long onUpdHiding(FX::FXObject*, FX::FXSelector, void*);
  long onHidingKeyRelease(FX::FXObject*, FX::FXSelector, void*);

  // View tools: the look of the focused view, the statistics, the picture
  long onCmdViewLook(FX::FXObject*, FX::FXSelector, void*);
  long onUpdViewLook(FX::FXObject*, FX::FXSelector, void*);
  long onCmdPolygonMode(FX::FXObject*, FX::FXSelector, void*);
  long onUpdPolygonMode(FX::FXObject*, FX::FXSelector, void*);
  long onCmdNextPolygonMode(FX::FXObject*, FX::FXSelector, void*);
  long onUpdNextPolygonMode(FX::FXObject*, FX::FXSelector, void*);
  long onCmdStatistics(FX::FXObject*, FX::FXSelector, void*);
  long onUpdStatistics(FX::FXObject*, FX::FXSelector, void*);
  long onCmdNextStatisticsPage(FX::FXObject*, FX::FXSelector, void*);

  // Problems: what is wrong with the scene's data
  long onCmdProblems(FX::FXObject*, FX::FXSelector, void*);

  // Scene statistics: what the scene holds
  long onCmdSceneStatistics(FX::FXObject*, FX::FXSelector, void*);

  // Tools: the library's mesh and scene tools as edits
  long onCmdTool(FX::FXObject*, FX::FXSelector, void*);

  // Keys: the View menu's single keys wherever the window has the keys
  long onKeyPress(FX::FXObject*, FX::FXSelector, void*);
  long onKeysLeft(FX::FXObject*, FX::FXSelector, void*);
  long onPanelFieldKeyPress(FX::FXObject*, FX::FXSelector, void*);
  long onChoreGiveKeysBack(FX::FXObject*, FX::FXSelector, void*);
  long onCmdExportImage(FX::FXObject*, FX::FXSelector, void*);

  // Help
  long onCmdHelpKeys(FX::FXObject*, FX::FXSelector, void*);
  long onCmdAbout(FX::FXObject*, FX::FXSelector, void*);

  // Find
  long onCmdFind(FX::FXObject*, FX::FXSelector, void*);
  long onChangedFindField(FX::FXObject*, FX::FXSelector, void*);
  long onCmdFindField(FX::FXObject*, FX::FXSelector, void*);
  long onFindFieldKey(FX::FXObject*, FX::FXSelector, void*);

  // Tree and panels
  long onSceneTreeSelected(FX::FXObject*, FX::FXSelector, void*);
  long onSceneTreeDeselected(FX::FXObject*, FX::FXSelector, void*);
  long onPanelsStatus(FX::FXObject*, FX::FXSelector, void*);

  // Edits of the scene's structure
  long onCmdSceneEdit(FX::FXObject*, FX::FXSelector, void*);
  long onUpdSceneEdit(FX::FXObject*, FX::FXSelector, void*);
  long onCmdMakeSingleUser(FX::FXObject*, FX::FXSelector, void*);
  long onUpdMakeSingleUser(FX::FXObject*, FX::FXSelector, void*);
  long onDeleteKey(FX::FXObject*, FX::FXSelector, void*);
  long onSceneTreeRightPress(FX::FXObject*, FX::FXSelector, void*);
  long onSceneTreeRightRelease(FX::FXObject*, FX::FXSelector, void*);

  // Recent files
  long onCmdRecentFile(FX::FXObject*, FX::FXSelector, void*);

  // Drag and drop
  long onSceneTreeDNDDrop(FX::FXObject*, FX::FXSelector, void*);
  long onSceneTreeDNDRequest(FX::FXObject*, FX::FXSelector, void*);
  long onSceneTreeDNDMotion(FX::FXObject*, FX::FXSelector, void*);
  long onCanvasDNDMotion(FX::FXObject*, FX::FXSelector, void*);
  long onCanvasDNDDrop(FX::FXObject*, FX::FXSelector, void*);
  long onFileDragEntered(FX::FXObject*, FX::FXSelector, void*);
  long onChoreTakeDroppedFiles(FX::FXObject*, FX::FXSelector, void*);
public:
  enum {
    ID_QUIT = FX::FXMainWindow::ID_LAST,
    ID_TITLE,
    ID_OPEN,
    ID_SAVE,
    ID_SAVEAS,
    ID_MANAGE_VIEWPORTS,
    ID_CREATE_VIEWPORT,
    ID_RESET_CAMERAS,
    ID_BACKGROUND_COLOR,
    ID_AMBIENT_COLOR,
    ID_CANVAS,
    ID_SCENE_TREE,
    ID_PROPERTY_PANELS,
    ID_FRAME_SELECTED,
    ID_FIND,
    ID_FIND_FIELD,
    ID_DOCUMENT,
    ID_RECENT_FILE,
    ID_POLYGON_FILL,
    ID_POLYGON_LINE,
    ID_POLYGON_POINT,
    ID_NEXT_POLYGON_MODE,
    ID_LIGHTING,
    ID_TEXTURES,
    ID_BACKFACE_CULLING,
    ID_STATISTICS,
    ID_NEXT_STATISTICS_PAGE,
    ID_GIVE_KEYS_BACK,
    ID_EXPORT_IMAGE,
    ID_DELETE,
    ID_DUPLICATE,
    ID_GROUP,
    ID_ADD_TRANSFORM,
    ID_ADD_MATRIX_TRANSFORM,
    ID_IMPORT,
    ID_SAVE_COPY,
    ID_HELP_KEYS,
    ID_ABOUT,
    ID_TAKE_DROPPED_FILES,
    ID_ANIMATION,
    ID_PAUSE_MOTION,
    ID_PROPERTIES,
    ID_MOVE_HANDLES,
    ID_ROTATE_HANDLES,
    ID_SCALE_HANDLES,
    ID_NEXT_HANDLES,
    ID_HIDE_SELECTED,
    ID_HIDE_OTHERS,
    ID_SHOW_ALL,
    ID_CREATE_FIRST,
    ID_CREATE_LAST = ID_CREATE_FIRST + 11,
    ID_NEW,
    ID_MOVE_UP,
    ID_MOVE_DOWN,
    ID_CUT,
    ID_COPY,
    ID_PASTE,
    ID_MAKE_SINGLE_USER,
    ID_PROBLEMS,
    ID_SCENE_STATISTICS,
    ID_OPTIMIZE,
    ID_SIMPLIFY,
    ID_SMOOTH_NORMALS,
    ID_INDEX_MESHES,
    ID_LAST
  };
public:
  /// Build the whole window; native windows come with create().
  ViewerWindow(FX::FXApp* app);

  /// Create the native windows, read the remembered load directory and
  /// give the window the layout the last run left it in.
  virtual void create();

  /// Show the window where the last run left it; at the first start, as
  /// placement says.
  using FX::FXMainWindow::show;
  virtual void show(FX::FXuint placement);

  /// Add a view showing the scene root; the rectangle is in canvas pixels
  /// when absolute, else in fractions of the canvas.
  void createView(const std::string& name, bool absolute, double x, double y, double width, double height);

  /// Remove the view at a position of the canvas; out of range does nothing.
  void removeView(unsigned int index);

  /// Send every view's camera to its manipulator's home position.
  void resetCameras();

  /// Move the camera of the view with the focus (the first view before any
  /// has had it) so that the selected object fills most of the view, seen
  /// from the same direction.
  void frameSelected();

  /// Read a scene file in a separate process and make it the document;
  /// false leaves everything as it was (the document's load error says why).
  /// Every load prepares the reader of the one after it.
  bool loadScene(const char* path);

  /// Show the "Load Error" box that says why the last load of path failed.
  void showLoadError(const FX::FXString& path);

  /// Ask where to write the focused view as it is drawn now, and write it
  /// there as a PNG or JPEG image; false when cancelled or not written.
  bool exportImageAs();

  /// Run the Open dialog; false when cancelled before a load was attempted.
  bool openScene();

  /// Write the scene to path; clears the change mark on success.
  bool saveScene(const char* path);

  /// Run the Save As dialog; false when cancelled before a write was attempted.
  bool saveSceneAs();

  /// Run the Save a Copy dialog and write the scene there as Save As would,
  /// leaving the document's file and change mark as they were; false when
  /// cancelled before a write was attempted.
  bool saveCopyAs();

  /// Ask about unsaved changes; true when the caller may go on.
  bool checkUnsavedChanges();

  /// Offer the unsaved changes that ended editors left behind, one copy
  /// after the other; true when the user restored one.
  bool offerRecovery();

  /// The 3D canvas.
  tarnix::FXOSGCompositeViewer* getCanvas() const { return canvas; }

  /// The scene document the window shows.
  SceneDocument* getDocument() { return &document; }

  /// The scene tree.
  SceneTree* getSceneTree() const { return sceneTree; }

  /// The property panels of the selected object.
  PropertyPanels* getPropertyPanels() const { return propertyPanels; }
  /// View > Problems.
  ProblemsWindow* getProblemsWindow() const { return problemsWindow; }

  /// View > Scene Statistics.
  StatisticsWindow* getStatisticsWindow() const { return statisticsWindow; }

  /// The "Find:" field above the tree.
  FX::FXTextField* getFindField() const { return findField; }

  /// The folder last opened or saved in: where the Open dialog starts
  /// while the scene has no file (else it starts in the scene's folder).
  const FX::FXString& getLoadScenePath() const { return loadScenePath; }

  /// The scenes last opened or saved.
  FX::FXRecentFiles& getRecentFiles() { return recentFiles; }

  virtual ~ViewerWindow();
};

#endif
