/*
 * Works out the column widths by arithmetic alone, without touching a widget.
 */
#include "panels/StateColumns.h"

#include <algorithm>

std::vector<int> StateColumns::share(int visibleWidth, const std::vector<int>& widest, int valueColumn, int least) {
  std::vector<int> widths(widest);
  int others = 0;
  for (size_t k = 0; k < widths.size(); ++k)
    if (static_cast<int>(k) != valueColumn) others += widths[k];
  // With 300 visible, others of 80 and 40 leave 180; with 150 visible they leave 30, so a least of
  // 60 wins.
  widths[valueColumn] = std::max(visibleWidth - others, least);
  return widths;
}
