#include "panels/VertexTable.h"

using namespace FX;

FXDEFMAP(VertexTable) VertexTableMap[] = {
  FXMAPFUNC(SEL_COMMAND, VertexTable::ID_COLUMN_HEADER, VertexTable::onColumnHeader),
  FXMAPFUNC(SEL_CHANGED, VertexTable::ID_COLUMN_HEADER, VertexTable::onColumnHeader),
  FXMAPFUNC(SEL_CLICKED, VertexTable::ID_COLUMN_HEADER, VertexTable::onColumnHeader),
  FXMAPFUNC(SEL_DOUBLECLICKED, VertexTable::ID_COLUMN_HEADER, VertexTable::onColumnHeader),
  FXMAPFUNC(SEL_REPLACED, VertexTable::ID_COLUMN_HEADER, VertexTable::onColumnHeader),
};

FXIMPLEMENT(VertexTable, FXTable, VertexTableMap, ARRAYNUMBER(VertexTableMap))

// The column header is the table's own; its messages come here first.

VertexTable::VertexTable(FXComposite* parent, FXObject* target, FXSelector selector, FXuint options, FXint x, FXint y,
                         FXint w, FXint h, FXint padLeft, FXint padRight, FXint padTop, FXint padBottom)
    : FXTable(parent, target, selector, options, x, y, w, h, padLeft, padRight, padTop, padBottom),
      cells(NULL),
      firstVertex(0),
      headerMessage(getColumnHeader()->getSelector()) {
  getColumnHeader()->setSelector(ID_COLUMN_HEADER);
}

// The header tells of every move of a divider the user drags; the table
// never hears of the widths it sets itself.
long VertexTable::onColumnHeader(FXObject* sender, FXSelector sel, void* ptr) {
  const long handled = FXTable::handle(sender, FXSEL(FXSELTYPE(sel), headerMessage), ptr);
  const FXint column = static_cast<FXint>(reinterpret_cast<FXival>(ptr));
  if (FXSELTYPE(sel) == SEL_CHANGED && column >= 0 && column < getNumColumns())
    dragged.note(cells.widthSlot(column), getColumnHeader()->getItemSize(column));
  return handled;
}

FXint VertexTable::rowHeight() const {
  return FXMAX(getDefRowHeight(), 1);
}

// However tall the table grows, it cannot show more rows than the screen
// holds; two more keep a partly scrolled row at either end in the window.
FXint VertexTable::windowRowsFor(FXint vertices) const {
  const FXint screenRows = getApp()->getRootWindow()->getHeight() / rowHeight() + 2;
  return FXMIN(vertices, screenRows);
}

// Where the rows are scrolled to, counted over every vertex.
FXint VertexTable::scrolledY() const {
  return pos_y - firstVertex * rowHeight();
}

void VertexTable::showGeometry(osg::Geometry* geometry) {
  cancelInput();
  killSelection(FALSE);
  cells = VertexCells(geometry);
  firstVertex = 0;
  setTableSize(windowRowsFor(cells.getNumRows()), cells.getNumColumns(), FALSE);
  for (FXint k = 0; k < cells.getNumColumns(); ++k) setColumnText(k, cells.columnTitle(k));
  fillWindow();
  setEditable(cells.getNumRows() == 0 || cells.isAnyEditable());
  setPosition(pos_x, 0);
}

// A table that takes no edits at all is read-only as a whole, as it always
// was; beside editable columns, the others are greyed. The window's rows
// keep their columns while it moves, and a new geometry gets new items.
void VertexTable::fillWindow() {
  const bool greyReadOnly = cells.isAnyEditable();
  for (FXint r = 0; r < getNumRows(); ++r) {
    setRowText(r, VertexCells::rowTitle(firstVertex + r));
    for (FXint k = 0; k < getNumColumns(); ++k) {
      setItemText(r, k, cells.cellText(firstVertex + r, k), FALSE);
      if (greyReadOnly && !cells.isEditable(k)) disableItem(r, k);
    }
  }
}

void VertexTable::startInput(FXint row, FXint column) {
  if (!cells.isEditable(column)) return;
  FXTable::startInput(row, column);
}

// The window's rows take the new vertices; the focus, the anchor and the
// selection stay on the vertices they were on, as far as the window still
// holds them. A cell being typed into is given up, as when a plain table
// scrolls its editor away.
void VertexTable::moveWindow(FXint first) {
  const FXint shift = first - firstVertex;
  cancelInput();
  const bool selected = isAnythingSelected();
  const FXTableRange kept = selection;
  killSelection(FALSE);
  firstVertex = first;
  fillWindow();
  current.row -= shift;
  anchor.row -= shift;
  if (current.row < 0 || current.row >= getNumRows()) current.row = -1;
  if (anchor.row < 0 || anchor.row >= getNumRows()) anchor.row = -1;
  const FXint from = FXMAX(kept.fm.row - shift, 0);
  const FXint to = FXMIN(kept.to.row - shift, getNumRows() - 1);
  if (selected && from <= to) selectRange(from, to, kept.fm.col, kept.to.col, FALSE);
}

// The scrollbars speak of every vertex; the toolkit table below sees only
// the window, scrolled by less than one row.
void VertexTable::moveContents(FXint x, FXint y) {
  const FXint lastFirst = cells.getNumRows() - getNumRows();
  const FXint first = FXCLAMP(0, -y / rowHeight(), FXMAX(lastFirst, 0));
  if (first != firstVertex) {
    moveWindow(first);
    update();
  }
  FXTable::moveContents(x, y + first * rowHeight());
}

FXint VertexTable::getContentHeight() {
  return FXTable::getContentHeight() + (cells.getNumRows() - getNumRows()) * rowHeight();
}

// The base layout puts the window's own position into the scrollbar.
void VertexTable::layout() {
  FXTable::layout();
  verticalScrollBar()->setPosition(-scrolledY());
}

FXString VertexTable::getVertexText(FXint vertex, FXint column) const {
  const FXint row = vertex - firstVertex;
  if (row >= 0 && row < getNumRows()) return getItemText(row, column);
  return cells.cellText(vertex, column);
}

void VertexTable::refreshVertices(FXint first, FXint count) {
  const FXint from = FXMAX(first - firstVertex, 0);
  const FXint to = FXMIN(first + count - firstVertex, getNumRows());
  for (FXint r = from; r < to; ++r)
    for (FXint k = 0; k < getNumColumns(); ++k) setItemText(r, k, cells.cellText(firstVertex + r, k), FALSE);
}

void VertexTable::refreshCell(FXint vertex, FXint column) {
  const FXint row = vertex - firstVertex;
  if (row >= 0 && row < getNumRows()) setItemText(row, column, cells.cellText(vertex, column), FALSE);
}

// Titles grow with their numbers, so the last vertex has the widest; the
// header measures only the window's titles, up to the window's last row.
FXint VertexTable::rowHeaderWidthForEveryVertex() const {
  FXHeader* header = getRowHeader();
  if (getNumRows() == 0) return header->getDefaultWidth();
  const FXFont* font = header->getFont();
  const FXint widest = font->getTextWidth(VertexCells::rowTitle(cells.getNumRows() - 1));
  const FXint widestInWindow = font->getTextWidth(VertexCells::rowTitle(firstVertex + getNumRows() - 1));
  return header->getDefaultWidth() + FXMAX(widest - widestInWindow, 0);
}

void VertexTable::makeVertexVisible(FXint vertex) {
  const FXint top = vertex * rowHeight();
  const FXint rowsHeight = getViewportHeight() - getColumnHeader()->getHeight();
  FXint y = scrolledY();
  if (top + y < 0)
    y = -top;
  else if (top + rowHeight() + y > rowsHeight)
    y = rowsHeight - top - rowHeight();
  setPosition(pos_x, FXMIN(y, 0));
}

// The header gives a column's place as scrolled; the scrolling below needs
// it from the first column's left.
void VertexTable::makePositionVisible(FXint row, FXint column) {
  if (row < 0 || row >= getNumRows() || column < 0 || column >= getNumColumns()) return;
  const FXint left = getColumnHeader()->getItemOffset(column) - getColumnHeader()->getPosition();
  const FXint columnsWidth = getViewportWidth() - getRowHeader()->getWidth();
  FXint x = pos_x;
  if (left + x < 0)
    x = -left;
  else if (left + getColumnWidth(column) + x > columnsWidth)
    x = columnsWidth - left - getColumnWidth(column);
  setPosition(FXMIN(x, 0), scrolledY());
  makeVertexVisible(firstVertex + row);
}
