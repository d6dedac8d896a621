/*
 * Feeds StateColumns::share a table of panel widths and widest entries and compares the column
 * widths it returns, with column 1 as the value and 50 as its least width.
 */
#include <gtest/gtest.h>

#include "panels/StateColumns.h"

TEST(StateColumns, NamesFitTheirWidestEntryAndTheValueTakesTheRest) {
  struct Case {
    const char* what;
    int visible;
    std::vector<int> widest;
    std::vector<int> widths;
  };
  const Case cases[] = {
      {"the value widens with the panel", 600, {150, 120}, {150, 450}},
      {"a value wider than the rest is cut, not the name", 300, {150, 400}, {150, 150}},
      {"the origin column keeps its width after the value", 500, {150, 100, 80}, {150, 270, 80}},
      {"too narrow for the names: the value keeps its least width", 200, {150, 100, 80}, {150, 50, 80}},
      {"not laid out yet", 0, {150, 100}, {150, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // At 500 the value gets 500 - 150 - 80 = 270; at 200 the same sum gives -30, so it gets 50.
    EXPECT_EQ(StateColumns::share(c.visible, c.widest, 1, 50), c.widths);
  }
}
