/*
 * Shares pixels by integer division: width 310, header 40 and 4 columns give columns of 67 and a
 * header of 42.
 */
#include "panels/ColumnWidths.h"

ColumnWidths ColumnWidths::share(int tableWidth, int rowHeaderDefault, int columns, int readableColumn) {
  const int available = tableWidth - rowHeaderDefault;
  ColumnWidths widths;
  if (available / columns <= 0) {
    widths.rowHeader = rowHeaderDefault;
    widths.column = readableColumn;
  } else {
    widths.rowHeader = rowHeaderDefault + available % columns;
    widths.column = available / columns;
  }
  return widths;
}
