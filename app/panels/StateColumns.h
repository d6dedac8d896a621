#ifndef STATECOLUMNS_H
#define STATECOLUMNS_H

#include <vector>

/// How a render state list's width is shared between its columns.
struct StateColumns {
  /// Every column but the value column is as wide as its widest entry; the
  /// value column takes the rest of the visible width, so that it widens
  /// with the panel, and never less than least (the list then scrolls
  /// sideways).
  static std::vector<int> share(int visibleWidth, const std::vector<int>& widest, int valueColumn, int least);
};

#endif
