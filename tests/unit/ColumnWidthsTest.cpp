#include <gtest/gtest.h>

#include "panels/ColumnWidths.h"

TEST(ColumnWidths, ShareTheWidthLeftOfTheRowHeader) {
  const struct Case {
    int table, header;
    int rowHeader, column;
  } cases[] = {
      {330, 30, 30, 100},  // divides evenly
      {332, 30, 32, 100},  // the remainder goes to the row header
      {33, 30, 30, 1},     // narrow, but each column gets a pixel
      {32, 30, 30, 90},    // nothing to share: the readable width
      {1, 30, 30, 90},     // never laid out
      {0, 30, 30, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const ColumnWidths widths = ColumnWidths::share(c.table, c.header, 3, 90);
    EXPECT_EQ(widths.rowHeader, c.rowHeader);
    EXPECT_EQ(widths.column, c.column);
  }
}
