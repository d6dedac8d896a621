#ifndef VERTEXCELLS_H
#define VERTEXCELLS_H

#include <fx.h>
#include <osg/Array>
#include <osg/ref_ptr>
#include <vector>

#include "document/VertexRows.h"

namespace osg {
class Geometry;
}

/// The vertex table's cells over a geometry's per-vertex arrays, read when
/// they are drawn: a row per vertex, a column per component of the
/// positions, then of the normals, the colours and the texture coordinates
/// of each unit in turn. Positions of 2, 3 or 4 numbers, of any number
/// type, are shown; without them (no array at all) the table shows the
/// three position titles and no rows. The other arrays are shown when they
/// hold a value of 1 to 4 numbers for every vertex; one bound otherwise
/// (a colour for the whole geometry, a normal per primitive set) or
/// shorter than the positions has no columns.
class VertexCells {
private:
  struct Shown {
    osg::ref_ptr<osg::Array> array;        // the values shown
    VertexArrayName          name;         // which of the geometry's arrays it is
    int                      firstColumn;  // the column of its first component
    bool                     editable;     // whether its cells take edits
  };
  std::vector<Shown> arrays;    // in the order of their columns
  int                rows;      // vertices
  int                columns;   // components of every array shown
public:
  /// The cells of the geometry, which may be NULL.
  explicit VertexCells(osg::Geometry* geometry);

  /// The number of vertices.
  int getNumRows() const { return rows; }

  /// The number of columns of every array shown.
  int getNumColumns() const { return columns; }

  /// "X", "Y", "Z" or "W" for the positions; "nx", "ny", "nz" for the
  /// normals; "r", "g", "b", "a" for the colours; "u0 s", "u0 t", "u0 r",
  /// "u0 q" for the coordinates of texture unit 0, and so on.
  FX::FXString columnTitle(int column) const;

  /// Where the column's width is remembered: its component's place among
  /// four per array, the positions first, so that a width the user gave a
  /// colour's red is the red of every geometry, wherever its column is.
  int widthSlot(int column) const;

  /// The vertex's number, counted from 1.
  static FX::FXString rowTitle(int row);

  /// The component in the number format.
  FX::FXString cellText(int row, int column) const;

  /// The component's value.
  double cellValue(int row, int column) const;

  /// Whether the column's cells take edits: single-precision positions of
  /// three components, other arrays of single-precision numbers, and
  /// colours of bytes.
  bool isEditable(int column) const;

  /// Whether any column takes edits.
  bool isAnyEditable() const;

  /// Which of the geometry's arrays the column shows.
  const VertexArrayName& arrayNameOf(int column) const { return shownAt(column).name; }

  /// The array the column shows.
  const osg::Array* arrayOf(int column) const { return shownAt(column).array.get(); }

  /// Read a text typed into an editable column as a value its array can
  /// hold: false, with the reason, for any other text.
  bool readCell(int column, const char* text, double& value, FX::FXString& refusal) const;

  /// The count rows of the column's array from firstRow on, as it holds them now.
  VertexRows rowsOf(int column, int firstRow, int count) const;

  /// Put the value into the component of an editable column in rows of
  /// its array that hold the row.
  void storeCell(VertexRows& rows, int row, int column, double value) const;

private:
  const Shown& shownAt(int column) const;
  void showArray(osg::Array* array, const VertexArrayName& name, bool editable);
};

#endif
