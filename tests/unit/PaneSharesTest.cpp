/*
 * Checks PaneShares::fit, which divides a column's height among its panes by weight while holding
 * each to its least height, against a table of totals and expected heights.
 */
#include <gtest/gtest.h>

#include "window/PaneShares.h"

// The tree, the property panels and the render state of the right column.
TEST(PaneShares, PanesKeepTheirSharesAndTheirLeastHeights) {
  struct Case {
    const char* what;
    int total;
    std::vector<int> weights, least, heights;
  };
  const Case cases[] = {
      {"shares of a tall column", 1000, {35, 30, 35}, {60, 200, 140}, {350, 300, 350}},
      {"a column that grows keeps the dragged proportions", 1200, {500, 100, 400}, {60, 100, 140}, {600, 120, 480}},
      {"a pane below its least height is held there, the others share the rest", 540, {35, 30, 35}, {60, 200, 140},
       {170, 200, 170}},
      {"two panes held", 420, {35, 30, 35}, {60, 200, 140}, {80, 200, 140}},
      {"a column too low for every least height shares it by them", 200, {35, 30, 35}, {50, 100, 50}, {50, 100, 50}},
      {"the first pane takes the rounding", 101, {1, 1, 1}, {0, 0, 0}, {35, 33, 33}},
      {"no weights share evenly", 90, {0, 0, 0}, {0, 0, 0}, {30, 30, 30}},
      {"nothing to share", 0, {35, 30, 35}, {60, 200, 140}, {0, 0, 0}},
  };
  // At 540 the middle pane's share is 162, below its least 200; it gets 200 and the other two
  // split 340 into 170 each. At 420 that split gives 110, below the third pane's 140, so it is
  // held too and the first gets 80.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PaneShares::fit(c.total, c.weights, c.least), c.heights);
  }
}
