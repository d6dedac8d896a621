#ifndef VERTEXTABLE_H
#define VERTEXTABLE_H

#include <fx.h>

#include "panels/VertexCells.h"
#include "tree/DraggedColumns.h"

/// A table of a vertex array that holds toolkit items only for a window of
/// rows around what is on screen. The scrollbar spans every vertex; as it
/// moves, the window's items are filled again from the array, so a table
/// of a million vertices costs what a table of one screen does.
///
/// Rows of the toolkit table are rows of the window: row i shows vertex
/// getFirstVertex() + i. When the array is shorter than the window, the
/// two are the same. Columns whose arrays take no edits are shown greyed
/// and take no typing.
class VertexTable : public FX::FXTable {
  FXDECLARE(VertexTable)
private:
  VertexCells    cells;          // the array shown
  FX::FXint      firstVertex;    // vertex of the window's first row
  FX::FXSelector headerMessage;  // what the table's own column header sends it
  DraggedColumns dragged;        // the column widths the user gave
protected:
  VertexTable() : cells(NULL), firstVertex(0), headerMessage(0) {}
  virtual void moveContents(FX::FXint x, FX::FXint y);
private:
  VertexTable(const VertexTable&);
  VertexTable& operator=(const VertexTable&);
  FX::FXint windowRowsFor(FX::FXint vertices) const;
  FX::FXint rowHeight() const;
  FX::FXint scrolledY() const;
  void moveWindow(FX::FXint first);
  void fillWindow();
public:
  VertexTable(FX::FXComposite* parent, FX::FXObject* target, FX::FXSelector selector, FX::FXuint options,
              FX::FXint x, FX::FXint y, FX::FXint w, FX::FXint h, FX::FXint padLeft, FX::FXint padRight,
              FX::FXint padTop, FX::FXint padBottom);

  /// Show the vertices of the geometry, which may be NULL, from the first
  /// on: its positions and its other per-vertex arrays.
  void showGeometry(osg::Geometry* geometry);

  /// The cells of the array shown.
  const VertexCells& getCells() const { return cells; }

  /// The vertex the window's first row shows.
  FX::FXint getFirstVertex() const { return firstVertex; }

  /// The text of a vertex's cell: as typed while its row is in the window,
  /// else the array's value.
  FX::FXString getVertexText(FX::FXint vertex, FX::FXint column) const;

  /// Show the array's values again in the rows of count vertices from first.
  void refreshVertices(FX::FXint first, FX::FXint count);

  /// Show the array's value again in one cell, if its row is in the window.
  void refreshCell(FX::FXint vertex, FX::FXint column);

  /// Width of the row header that holds the title of every vertex, not
  /// only of those in the window.
  FX::FXint rowHeaderWidthForEveryVertex() const;

  /// Scroll so that the vertex's row is on screen.
  void makeVertexVisible(FX::FXint vertex);

  /// Height of every vertex, not only of the window.
  virtual FX::FXint getContentHeight();

  virtual void layout();

  /// Rows are rows of the window; one outside the screen moves it.
  virtual void makePositionVisible(FX::FXint row, FX::FXint column);

  /// Only a cell of a column that takes edits opens for typing.
  virtual void startInput(FX::FXint row, FX::FXint column);

  /// The widths the user gave the columns by dragging their dividers, by
  /// the cells' width slots (see VertexCells::widthSlot).
  DraggedColumns& draggedColumns() { return dragged; }

  enum {
    ID_COLUMN_HEADER = FX::FXTable::ID_LAST,
    ID_LAST
  };

  /// Every message of the column header: the table handles it as before,
  /// and notes the width of a column the user drags.
  long onColumnHeader(FX::FXObject*, FX::FXSelector, void*);
};

#endif
