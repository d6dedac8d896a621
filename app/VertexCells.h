#ifndef VERTEXCELLS_H
#define VERTEXCELLS_H

#include <fx.h>
#include <osg/Array>
#include <osg/ref_ptr>

/// The vertex table's cells over a geometry's vertex array, read when they
/// are drawn: a row per vertex, a column per component. Arrays of 2, 3 or
/// 4 numbers per vertex, of any number type, are shown; anything else (no
/// array at all) shows the three column titles and no rows.
class VertexCells {
private:
  osg::ref_ptr<osg::Array> vertices;   // the array shown, NULL when it cannot be shown
  int                      columns;    // components per vertex
public:
  /// The cells of the array, which may be NULL.
  explicit VertexCells(osg::Array* vertices);

  /// The number of vertices.
  int getNumRows() const;

  /// The number of components per vertex.
  int getNumColumns() const { return columns; }

  /// "X", "Y", "Z" or "W".
  static const char* columnTitle(int column);

  /// The vertex's number, counted from 1.
  static FX::FXString rowTitle(int row);

  /// The component in the number format.
  FX::FXString cellText(int row, int column) const;

  /// The component's value.
  double cellValue(int row, int column) const;

  /// Whether the cells take edits: only single-precision 3-vectors do.
  bool isEditable() const;

  /// Store the value in the cell of an editable array; false, changing
  /// nothing, when the array is not editable or the cell lies outside it.
  bool writeCell(int row, int column, double value);
};

#endif
