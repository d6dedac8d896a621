#ifndef STATELIST_H
#define STATELIST_H

#include <fx.h>

#include "tree/DraggedColumns.h"

/// A list of render state entries: a folding list whose columns follow
/// their texts and the visible width. The entry's name and where it comes
/// from are never cut; its value takes the rest of the width.
class StateList : public FX::FXFoldingList {
  FXDECLARE(StateList)
private:
  DraggedColumns dragged;   // the column widths the user gave
protected:
  StateList() {}
private:
  StateList(const StateList&);
  StateList& operator=(const StateList&);
  void fitColumns();
public:
  /// Which column holds the entries' values.
  static const int VALUE_COLUMN = 1;

  /// Construct with the arguments of an FXFoldingList.
  StateList(FX::FXComposite* p, FX::FXObject* tgt, FX::FXSelector sel, FX::FXuint opts);

  /// Lay out the list with its columns fitted to the texts and the width;
  /// a column the user dragged keeps the width given.
  virtual void layout();

  /// The widths the user gave the columns by dragging their dividers.
  DraggedColumns& draggedColumns() { return dragged; }

  long onHeaderDragged(FX::FXObject*, FX::FXSelector, void*);
};

#endif
