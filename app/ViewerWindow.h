#ifndef VIEWERWINDOW_H
#define VIEWERWINDOW_H

#include <fx.h>
#include <fx3d.h>
#include <osg/ref_ptr>
#include <osg/Vec3>
#include <string>
#include <vector>

#include "RecoveryStore.h"
#include "SpareReader.h"
#include "ChildPlace.h"
#include "EditHistory.h"
#include "ViewLayout.h"
#include "tarnix/FXOSGCompositeViewer.h"

namespace osg {
class Node;
class Geode;
class Geometry;
class Object;
class PositionAttitudeTransform;
class Image;
class PrimitiveSet;
class Switch;
}

class SelectionHighlight;
class ColorCommand;
class ViewerFoldingList;

/// The editor's main window: the 3D canvas with its views, the scene tree,
/// the property panels of the selected object, and the scene document.
class ViewerWindow : public FX::FXMainWindow {
  FXDECLARE(ViewerWindow)
  friend class ViewerWindowProbe;   // lets the tests look at the widgets and state
private:
  bool                            creatingViewport;    // the Create Viewport drag mode is on
  FX::FXint                       dragStartX;          // canvas x of the press that began a viewport drag
  FX::FXint                       dragStartY;          // canvas y (downward) of that press
  FX::FXString                    loadScenePath;       // start directory of the Open dialog
  FX::FXString                    filename;            // path of the current scene file, "" if none
  EditHistory                     undoList;            // every edit, for Undo and Redo; keeps the change mark
  FX::FXRecentFiles               recentFiles;         // scenes last opened or saved, kept in the registry
  FX::FXStatusBar*                statusBar;           // help texts of the menu commands
  FX::FXMenuPane*                 fileMenu;            // File menu, owned by the window
  FX::FXMenuPane*                 editMenu;            // Edit menu, owned by the window
  FX::FXMenuPane*                 viewMenu;            // View menu, owned by the window
  FX::FXTextField*                findField;           // "Find:" above the tree, names to look for
  ViewerFoldingList*              sceneTree;           // one item per node, drawable and primitive set
  FX::FXSwitcher*                 propertySwitcher;    // panels: 0 node, 1 switch, 2 transform, 3 geometry
  FX::FXTextField*                nodeNameField;       // "Name:" of the node panel
  FX::FXTextField*                switchNameField;     // "Name:" of the switch panel
  FX::FXTextField*                transformNameField;  // "Name:" of the transform panel
  FX::FXTextField*                geometryNameField;   // "Name:" of the geometry panel
  FX::FXList*                     switchList;          // children of the selected switch
  FX::FXTextField*                transXField;         // position of the selected transform
  FX::FXTextField*                transYField;
  FX::FXTextField*                transZField;
  FX::FXTextField*                rotAngleField;       // attitude as angle (radians) and axis
  FX::FXTextField*                rotAxisXField;
  FX::FXTextField*                rotAxisYField;
  FX::FXTextField*                rotAxisZField;
  FX::FXTextField*                scaleXField;         // scale of the selected transform
  FX::FXTextField*                scaleYField;
  FX::FXTextField*                scaleZField;
  FX::FXTable*                    vertexTable;         // vertices of the selected geometry
  FX::FXGLVisual*                 glVisual;            // the canvas's visual, owned by the window
  tarnix::FXOSGCompositeViewer*   viewer;              // the canvas, owned by the widget tree
  osg::ref_ptr<osg::Node>         root;                // the scene shown in every view
  FX::FXFoldingItem*              selectedItem;        // tree item of the current selection
  FX::FXTableRange                replacedRange;       // cells of the last vertex table edit
  FX::FXString                    shownName;           // the text the shown name field was filled with
  RecoveryStore                   recovery;            // this editor's copy of unsaved changes
  pid_t                           recoveryWriter;      // the process writing that copy, or -1
  SpareReader                     spareReader;         // a reader process waiting for the next file
  FX::FXuint                      copiedVersion;       // the document version in the copy being or last written
  bool                            viewportDragStarted; // a left press came while creating a viewport
  FX::FXString                    loadError;           // why the last load failed; "" after a success or a cancel
  bool                            pickPressed;         // a left press outside the mode that a release may make a pick
  FX::FXint                       pickPressX;          // canvas x of that press
  FX::FXint                       pickPressY;          // canvas y (downward) of that press
  FX::FXFoldingItem*              findAnchor;          // the row after which typing in the find field looks
  FX::FXFoldingItem*              lastFound;           // the row the find field selected last
  osg::ref_ptr<SelectionHighlight> highlight;          // the box around the selected object in every view
protected:
  ViewerWindow();
private:
  ViewerWindow(const ViewerWindow&);
  ViewerWindow& operator=(const ViewerWindow&);

  void buildMenus(FX::FXComposite* dockSite);
  void buildFindRow(FX::FXComposite* treeFrame);
  void buildFileMenu(FX::FXMenuBar* menuBar);
  void buildEditMenu(FX::FXMenuBar* menuBar);
  void buildViewMenu(FX::FXMenuBar* menuBar);
  void buildViewToolItems(FX::FXMenuPane* menu);
  void buildPropertyPanels();
  FX::FXMatrix* buildPanelSkeleton(const FX::FXString& title, FX::FXTextField*& nameField);
  FX::FXTextField* buildField(FX::FXComposite* parent, FX::FXSelector id);

  // Property panels: fill one panel from the selected object
  void fillSwitchPanel(const osg::Switch& node);
  void fillTransformPanel(const osg::PositionAttitudeTransform& node);
  void fillGeometryPanel(const osg::Geometry& geometry);
  void fitVertexColumns();
  osg::Object* objectOf(const FX::FXFoldingItem* item) const;

  // Colours
  void recordColorChange(ColorCommand* command);

  // Viewport drag
  void endViewportDrag();

  // View tools: the picture of a view written to a file
  bool writeImage(const osg::Image& picture, const FX::FXString& path);

  // Picking: a click without motion selects the row of the drawable under it
  bool isClick(const FX::FXEvent& release) const;
  void pickAt(FX::FXint x, FX::FXint y);

  // Selection: the row that a pick or a find chose, and what shows it
  void selectTreeItem(FX::FXFoldingItem* item);
  void showSelection();
  FX::FXString selectionStatus() const;

  // Find: the next row whose name holds the field's text
  void findFrom(FX::FXFoldingItem* anchor);
  void showFindResult(bool found);

  // Drag and drop
  bool droppedItemIsSelection() const;
  void reparentSelection(FX::FXFoldingItem* targetItem);

  // Scene tree: clear it and list the scene root again
  void rebuildTree();
  void rebuildTreeKeepingExpansion();
  void relabelItemsOf(const osg::Object* object);

  // Property panels
  bool readVertexCell(FX::FXint row, FX::FXint column, float& value);
  void reportStatus(const FX::FXString& message);
  FX::FXFoldingItem* onlyItemShowing(const osg::Object* object) const;
  FX::FXFoldingItem* itemShowing(const osg::Object* object, const osg::Object* parent) const;

  // Documents: a load or save under the wait cursor, with the error box on failure
  bool loadAndReport(const FX::FXString& path);
  void showProgress(const FX::FXString& message);
  bool saveAndReport(const FX::FXString& path);
  bool writeDocument(const char* path, std::string& completeCopy);
  void scheduleRecoveryCopy();
  void startRecoveryCopy();
  void finishRecoveryCopy();
  void dropRecoveryCopy();
  bool restoreRecoveryCopy(const RecoveryStore::Copy& copy);
public:
  // Documents
  long onCmdQuit(FX::FXObject*, FX::FXSelector, void*);
  long onUpdTitle(FX::FXObject*, FX::FXSelector, void*);
  long onCmdOpen(FX::FXObject*, FX::FXSelector, void*);
  long onCmdSave(FX::FXObject*, FX::FXSelector, void*);
  long onUpdSave(FX::FXObject*, FX::FXSelector, void*);
  long onCmdSaveAs(FX::FXObject*, FX::FXSelector, void*);
  long onRecoveryTimer(FX::FXObject*, FX::FXSelector, void*);

  // Views
  long onCmdManageViewports(FX::FXObject*, FX::FXSelector, void*);
  long onCmdCreateViewport(FX::FXObject*, FX::FXSelector, void*);
  long onCmdResetCameras(FX::FXObject*, FX::FXSelector, void*);
  long onCmdBackgroundColor(FX::FXObject*, FX::FXSelector, void*);
  long onCmdAmbientColor(FX::FXObject*, FX::FXSelector, void*);
  long onCanvasLeftPress(FX::FXObject*, FX::FXSelector, void*);
  long onCanvasLeftRelease(FX::FXObject*, FX::FXSelector, void*);
  long onCanvasMotion(FX::FXObject*, FX::FXSelector, void*);
  long onCmdFrameSelected(FX::FXObject*, FX::FXSelector, void*);

  // View tools: the look of the focused view, the statistics, the picture
  long onCmdViewLook(FX::FXObject*, FX::FXSelector, void*);
  long onUpdViewLook(FX::FXObject*, FX::FXSelector, void*);
  long onCmdStatistics(FX::FXObject*, FX::FXSelector, void*);
  long onUpdStatistics(FX::FXObject*, FX::FXSelector, void*);
  long onCmdExportImage(FX::FXObject*, FX::FXSelector, void*);

  // Find
  long onCmdFind(FX::FXObject*, FX::FXSelector, void*);
  long onChangedFindField(FX::FXObject*, FX::FXSelector, void*);
  long onCmdFindField(FX::FXObject*, FX::FXSelector, void*);

  // Tree and panels
  long onSceneTreeSelected(FX::FXObject*, FX::FXSelector, void*);
  long onCmdNodeName(FX::FXObject*, FX::FXSelector, void*);
  long onNameFieldKeyPress(FX::FXObject*, FX::FXSelector, void*);
  long onCmdPropertyField(FX::FXObject*, FX::FXSelector, void*);
  long onVertexTableReplaced(FX::FXObject*, FX::FXSelector, void*);
  long onChoreApplyVertices(FX::FXObject*, FX::FXSelector, void*);

  // Recent files
  long onCmdRecentFile(FX::FXObject*, FX::FXSelector, void*);

  // Drag and drop
  long onSceneTreeDNDDrop(FX::FXObject*, FX::FXSelector, void*);
  long onSceneTreeDNDRequest(FX::FXObject*, FX::FXSelector, void*);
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
    ID_NODE_NAME,
    ID_SWITCH_LIST,
    ID_TRANS_X,
    ID_TRANS_Y,
    ID_TRANS_Z,
    ID_ROT_ANGLE,
    ID_ROT_AXIS_X,
    ID_ROT_AXIS_Y,
    ID_ROT_AXIS_Z,
    ID_SCALE_X,
    ID_SCALE_Y,
    ID_SCALE_Z,
    ID_VERTEX_TABLE,
    ID_APPLY_VERTICES,
    ID_FRAME_SELECTED,
    ID_FIND,
    ID_FIND_FIELD,
    ID_RECOVERY_TIMER,
    ID_RECENT_FILE,
    ID_WIREFRAME,
    ID_LIGHTING,
    ID_TEXTURES,
    ID_BACKFACE_CULLING,
    ID_STATISTICS,
    ID_EXPORT_IMAGE,
    ID_LAST
  };
public:
  /// Build the whole window; native windows come with create().
  ViewerWindow(FX::FXApp* app);

  /// Create the native windows and read the remembered load directory.
  virtual void create();

  /// Add a view showing the scene root; the rectangle is in canvas pixels
  /// when absolute, else in fractions of the canvas.
  void createView(const std::string& name, bool absolute, double x, double y, double width, double height);

  /// Remove the view at a position of the viewer; out of range does nothing.
  void removeView(unsigned int index);

  /// Take the view at a position out of the viewer whole, so that an undo
  /// can bring it back; out of range does nothing.
  void withdrawView(unsigned int index);

  /// Take the change of the views since before into the edit history as
  /// one step named by action; no change, no step.
  void recordViewChange(const ViewLayout& before, const char* action);

  /// Make node the scene root shown by every view.
  void setRootNode(osg::Node* node);

  /// Send every view's camera to its manipulator's home position.
  void resetCameras();

  /// Move the camera of the view with the focus (the first view before any
  /// has had it) so that the selected object fills most of the view, seen
  /// from the same direction.
  void frameSelected();

  /// Item text of a node or drawable: name (or "<anonymous>"), tab, type.
  static FX::FXString itemLabel(const osg::Object* object);

  /// Item text of a primitive set: mode name, tab, type.
  static FX::FXString primitiveSetLabel(const osg::PrimitiveSet* primitiveSet);

  /// Append the items of node and its subtree below parentItem (NULL: top level).
  void addNodeToTree(osg::Node* node, FX::FXFoldingItem* parentItem);

  /// Append the items of the geode's drawables and their primitive sets.
  void addDrawablesToTree(osg::Geode* geode, FX::FXFoldingItem* geodeItem);

  /// Give an object a name; every row showing it shows the name and the
  /// object's type, as a fresh tree would.
  void renameObject(osg::Object* object, const std::string& name);

  /// Write a run of vertices of a geometry, from firstRow on, and show them.
  void writeVertices(osg::Geometry* geometry, FX::FXint firstRow, const std::vector<osg::Vec3>& rows);

  /// Select the geometry's row and show count of its vertices from firstRow
  /// on in the vertex table.
  void showVertices(osg::Geometry* geometry, FX::FXint firstRow, FX::FXint count);

  /// Select a row showing the object, opening its parents, and fill its panel.
  void showObject(const osg::Object* object);

  /// Bring the tree in step with a child that went from one place to
  /// another, and select the child's row there.
  void showMovedChild(osg::Node* child, const ChildPlace& from, const ChildPlace& to);

  /// Bring the tree in step with a new scene root, keeping what is open
  /// where it can, and select the root's row.
  void showNewRoot();

  /// Read a scene file in a separate process and make it the document;
  /// false leaves everything as it was (see getLoadError).
  bool loadScene(const char* path);

  /// Start a reader process ahead of the next load, unless one waits
  /// already; every load prepares the one after it.
  void prepareReader();

  /// Why the last load failed, "" when it succeeded or the user cancelled it.
  const FX::FXString& getLoadError() const { return loadError; }

  /// Ask where to write the focused view as it is drawn now, and write it
  /// there as a PNG or JPEG image; false when cancelled or not written.
  bool exportImageAs();

  /// Run the Open dialog; false when cancelled before a load was attempted.
  bool openScene();

  /// Write the scene to path; clears the change mark on success.
  bool saveScene(const char* path);

  /// Run the Save As dialog; false when cancelled before a write was attempted.
  bool saveSceneAs();

  /// Ask about unsaved changes; true when the caller may go on.
  bool checkUnsavedChanges();

  /// Offer the unsaved changes that ended editors left behind, one copy
  /// after the other; true when the user restored one.
  bool offerRecovery();

  /// The 3D canvas.
  tarnix::FXOSGCompositeViewer* getViewer() const { return viewer; }

  /// The scene root.
  osg::Node* getRootNode() const { return root.get(); }

  /// The scene tree.
  ViewerFoldingList* getSceneTree() const { return sceneTree; }

  /// The "Find:" field above the tree.
  FX::FXTextField* getFindField() const { return findField; }

  /// Tree item of the current selection.
  FX::FXFoldingItem* getSelectedItem() const { return selectedItem; }

  /// Path of the current scene file, "" when none.
  const FX::FXString& getFilename() const { return filename; }

  /// Start directory of the Open dialog.
  const FX::FXString& getLoadScenePath() const { return loadScenePath; }

  /// True while the scene has unsaved changes.
  bool isModified() const { return undoList.isModified(); }

  /// The edit history, target of Undo and Redo.
  EditHistory& getUndoList() { return undoList; }

  /// The scenes last opened or saved.
  FX::FXRecentFiles& getRecentFiles() { return recentFiles; }

  virtual ~ViewerWindow();
};

#endif
