#ifndef VIEWPORTDIALOG_H
#define VIEWPORTDIALOG_H

#include <fx.h>
#include <vector>

#include "views/ViewportEntry.h"

namespace tarnix {
class FXOSGCompositeViewer;
}

class SceneDocument;
class ViewMaker;

/// The "Viewport Manager": lists the views of the canvas and lets the user
/// rename them, change their rectangles, add views and remove any but the
/// first. Edits are kept in entries of its own and reach the views only on
/// Apply or Accept, each Apply one step of the document's history.
class ViewportDialog : public FX::FXDialogBox {
  FXDECLARE(ViewportDialog)
  friend class ViewportDialogProbe;   // lets the tests look at the widgets and entries
private:
  bool                            changed;        // edits are pending since the last fill; enables Apply
  FX::FXint                       selectedIndex;  // list position of the entry shown in the fields
  std::vector<ViewportEntry*>     entries;        // working copy, one per view and per added view; owned
  SceneDocument*                  document;       // takes each Apply into its history
  const ViewMaker*                viewMaker;      // makes the views added
  tarnix::FXOSGCompositeViewer*   canvas;         // the canvas: its size and its views
  FX::FXList*                     viewportList;   // one item per entry not removed
  FX::FXTextField*                nameField;      // "Name:" of the shown entry
  FX::FXTextField*                xField;         // "X:", pixels
  FX::FXTextField*                yField;         // "Y:", pixels from the bottom
  FX::FXTextField*                widthField;     // "Width:", pixels
  FX::FXTextField*                heightField;    // "Height:", pixels
  FX::FXLabel*                    messageLabel;   // why the last number typed was refused, else empty
protected:
  ViewportDialog();
private:
  ViewportDialog(const ViewportDialog&);
  ViewportDialog& operator=(const ViewportDialog&);

  void buildListPane(FX::FXComposite* splitter);
  void buildAttributesPane(FX::FXComposite* splitter);
  void buildButtonRow(FX::FXComposite* frame);
  FX::FXTextField* buildAttribute(FX::FXComposite* parent, const FX::FXString& label, FX::FXSelector id);
  void fillList();
  ViewportEntry* entryOfView(unsigned int index) const;
  void showItem(FX::FXint index);
  void deleteEntries();
  ViewportEntry* entryOfItem(FX::FXint index) const;
  void applyToView(const ViewportEntry* entry, FX::FXint position, bool canvasHasArea);
  void createAddedView(const ViewportEntry* entry);
  void withdrawView(FX::FXint position);
  void keepPendingEntries();
  struct GeometryField;
  GeometryField geometryField(FX::FXSelector id, ViewportEntry* entry) const;
public:
  long onSelectViewport(FX::FXObject*, FX::FXSelector, void*);
  long onCmdAddViewport(FX::FXObject*, FX::FXSelector, void*);
  long onCmdRemoveViewport(FX::FXObject*, FX::FXSelector, void*);
  long onUpdRemoveViewport(FX::FXObject*, FX::FXSelector, void*);
  long onCmdViewportName(FX::FXObject*, FX::FXSelector, void*);
  long onCmdViewportGeometry(FX::FXObject*, FX::FXSelector, void*);
  long onCmdApplyAndClose(FX::FXObject*, FX::FXSelector, void*);
  long onCmdApply(FX::FXObject*, FX::FXSelector, void*);
  long onUpdApply(FX::FXObject*, FX::FXSelector, void*);
public:
  enum {
    ID_VIEWPORT_LIST = FX::FXDialogBox::ID_LAST,
    ID_ADD_VIEWPORT,
    ID_REMOVE_VIEWPORT,
    ID_VIEWPORT_NAME,
    ID_VIEWPORT_X,
    ID_VIEWPORT_Y,
    ID_VIEWPORT_WIDTH,
    ID_VIEWPORT_HEIGHT,
    ID_APPLY_AND_CLOSE,
    ID_APPLY,
    ID_LAST
  };
public:
  /// Build the dialog over owner for the views of the document's canvas;
  /// the views it adds come from viewMaker.
  ViewportDialog(FX::FXWindow* owner, SceneDocument* document, tarnix::FXOSGCompositeViewer* canvas,
                 const ViewMaker* viewMaker);

  /// Create the native window and list the views as they are now.
  virtual void create();

  virtual ~ViewportDialog();
};

#endif
