#ifndef COLUMNWIDTHS_H
#define COLUMNWIDTHS_H

/// How a table's width is shared between its row header and its columns.
struct ColumnWidths {
  int rowHeader;   // width of the row header
  int column;      // width of each column

  /// Split the table's width evenly among the columns (at least one); the
  /// row header keeps its default width and takes the pixels that do not
  /// divide evenly. When nothing is left to share (a table not laid out yet
  /// is narrower than its row header), every column gets readableColumn
  /// instead and the row header its default width.
  static ColumnWidths share(int tableWidth, int rowHeaderDefault, int columns, int readableColumn);
};

#endif
