#ifndef VIEWERFOLDINGLIST_H
#define VIEWERFOLDINGLIST_H

#include <fx.h>

#include "tree/DraggedColumns.h"

/// The scene tree widget: a folding list whose items can be dragged onto
/// other items to move the scene objects they show. The drag carries only
/// the identity of the target's current selection; the target supplies the
/// data (SEL_DND_REQUEST) and applies drops (SEL_DND_DROP), both sent to it
/// with the list's own message id. Drags from other programs are the
/// target's to answer (SEL_DND_MOTION) and to apply.
class ViewerFoldingList : public FX::FXFoldingList {
  FXDECLARE(ViewerFoldingList)
protected:
  FX::FXint dragState;   // 0 idle, 1 button held before the drag threshold, 2 dragging
  DraggedColumns dragged;   // the column widths the user gave
protected:
  ViewerFoldingList();
private:
  ViewerFoldingList(const ViewerFoldingList&);
  ViewerFoldingList& operator=(const ViewerFoldingList&);
  long finishDrag(void* ptr);
  void fitColumns();
public:
  static FX::FXDragType itemDragType;   // "VIEWERFOLDINGITEM", registered by the first create()
public:
  long onLeftBtnPress(FX::FXObject*, FX::FXSelector, void*);
  long onMiddleBtnPress(FX::FXObject*, FX::FXSelector, void*);
  long onLeftBtnRelease(FX::FXObject*, FX::FXSelector, void*);
  long onMiddleBtnRelease(FX::FXObject*, FX::FXSelector, void*);
  long onMotion(FX::FXObject*, FX::FXSelector, void*);
  long onBeginDrag(FX::FXObject*, FX::FXSelector, void*);
  long onEndDrag(FX::FXObject*, FX::FXSelector, void*);
  long onDragged(FX::FXObject*, FX::FXSelector, void*);
  long onDNDMotion(FX::FXObject*, FX::FXSelector, void*);
  long onDNDDrop(FX::FXObject*, FX::FXSelector, void*);
  long onDNDRequest(FX::FXObject*, FX::FXSelector, void*);
  long onHeaderDragged(FX::FXObject*, FX::FXSelector, void*);
public:
  /// Construct with the arguments of an FXFoldingList.
  ViewerFoldingList(FX::FXComposite* p, FX::FXObject* tgt = NULL, FX::FXSelector sel = 0,
                    FX::FXuint opts = FX::FOLDINGLIST_NORMAL, FX::FXint x = 0, FX::FXint y = 0, FX::FXint w = 0,
                    FX::FXint h = 0);

  /// Create the window, register the item drag type and accept drops.
  virtual void create();

  /// Lay out the list, its Name and Type columns sharing the visible width;
  /// a column the user dragged keeps the width given.
  virtual void layout();

  /// The widths the user gave the columns by dragging their dividers.
  DraggedColumns& draggedColumns() { return dragged; }

  virtual ~ViewerFoldingList();
};

#endif
