#ifndef PANESHARES_H
#define PANESHARES_H

#include <vector>

/// How a column's height is shared between the panes stacked in it.
struct PaneShares {
  /// Heights for the panes in a column of total pixels: each pane gets a
  /// part in proportion to its weight (say, the height it had, so that a
  /// column that grows keeps the proportions the user dragged the panes
  /// to), but no pane less than its least height while the column holds
  /// them all; the others share what is left. A column too low for every
  /// least height shares itself in proportion to them. The first pane
  /// takes the pixels that do not divide evenly.
  static std::vector<int> fit(int total, const std::vector<int>& weights, const std::vector<int>& least);
};

#endif
