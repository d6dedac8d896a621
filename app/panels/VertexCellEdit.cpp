/*
 * Gathers typed values in copies of the array rows and hands them on together. Each call of take
 * writes into the copy for its array; apply then compares the copies with the geometry's present
 * bytes. The cells are held by reference and must outlive the edit.
 */
#include "panels/VertexCellEdit.h"
#include "editing/SceneEdits.h"
#include "panels/VertexCells.h"

#include <osg/Geometry>

VertexCellEdit::VertexCellEdit(const VertexCells& cells, int firstRow, int lastRow)
    : cells(cells), firstRow(firstRow), count(lastRow - firstRow + 1) {}

bool VertexCellEdit::take(int row, int column, const FX::FXString& text) {
  if (!cells.isEditable(column)) {
    refusal = "Read-only: the " + cells.columnTitle(column) + " column cannot be edited here";
    return false;
  }
  double value = 0;
  if (!cells.readCell(column, text.text(), value, refusal)) return false;
  const VertexArrayName& name = cells.arrayNameOf(column);
  // One run per array: x and z typed in the same range land in the same copy, so neither
  // overwrites the other.
  size_t run = 0;
  while (run < runs.size() && !(runs[run].array == name)) ++run;
  if (run == runs.size()) {
    runs.push_back(cells.rowsOf(column, firstRow, count));
    sources.push_back(cells.arrayOf(column));
  }
  cells.storeCell(runs[run], row, column, value);
  return true;
}

// A value typed as it was is no change: only the arrays whose bytes differ
// go into the step. An array the geometry no longer holds takes nothing.
void VertexCellEdit::apply(SceneDocument& document, osg::Geometry* geometry) const {
  std::vector<VertexRows> changed;
  for (size_t i = 0; i < runs.size(); ++i) {
    const VertexRows& run = runs[i];
    const osg::Array* array = vertexArrayOf(*geometry, run.array);
    // A null array fails this test too, as every source is an array shown, so the dereference
    // below is not reached with one.
    if (array != sources[i]) continue;
    if (VertexRows::of(*array, run.array, run.firstRow, run.count(array->getElementSize())).bytes != run.bytes)
      changed.push_back(run);
  }
  if (!changed.empty()) SceneEdits(document).editVertexRows(geometry, changed);
}
