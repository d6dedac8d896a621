/*
 * Divides a table's width evenly among its columns, which must not be zero in number.
 */
#include "ColumnWidths.h"

ColumnWidths ColumnWidths::share(int tableWidth, int rowHeaderDefault, int columns, int minimumColumn) {
  const int available = tableWidth - rowHeaderDefault;
  ColumnWidths widths;
  if (available / columns < minimumColumn) {
    widths.rowHeader = rowHeaderDefault;
    widths.column = minimumColumn;
  } else {
    // Width 500, default 60, 7 columns: 440 gives 62 each, and the remainder 6 widens the header
    // to 66.
    widths.rowHeader = rowHeaderDefault + available % columns;
    widths.column = available / columns;
  }
  return widths;
}
