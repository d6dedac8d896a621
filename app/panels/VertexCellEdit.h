#ifndef VERTEXCELLEDIT_H
#define VERTEXCELLEDIT_H

#include <fx.h>
#include <vector>

#include "document/VertexRows.h"

namespace osg {
class Array;
class Geometry;
}

class SceneDocument;
class VertexCells;

/// What the texts typed into a range of the vertex table's cells make of
/// the geometry's arrays: the values that can be read go in, each array's
/// rows of the range changed together, as one step.
class VertexCellEdit {
private:
  const VertexCells&      cells;      // what the table shows
  int                     firstRow;   // the range's first vertex
  int                     count;      // and how many
  std::vector<VertexRows> runs;       // the range's rows of each array a text went into
  std::vector<const osg::Array*> sources;  // the array shown of each run
  FX::FXString            refusal;    // why the last text refused was
public:
  /// An edit of the rows firstRow to lastRow of the cells.
  VertexCellEdit(const VertexCells& cells, int firstRow, int lastRow);

  /// Take the text typed into a cell of the range. False, and the edit
  /// keeps the cell's value, when the text is no value of its array or
  /// the column takes no edits: the cell is to show its value again.
  bool take(int row, int column, const FX::FXString& text);

  /// Why the last text refused was, or nothing.
  const FX::FXString& getRefusal() const { return refusal; }

  /// Make the values that changed one step of the document's history, an
  /// edit of the geometry whose cells these are; nothing changed, no step.
  void apply(SceneDocument& document, osg::Geometry* geometry) const;
};

#endif
