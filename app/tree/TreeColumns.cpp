/*
 * Divides a width in two: 300 with minima 120 and 80 gives 220 and 80.
 */
#include "tree/TreeColumns.h"

#include <algorithm>

TreeColumns TreeColumns::share(int visibleWidth, int widestName, int widestType) {
  TreeColumns columns;
  columns.type = widestType;
  columns.name = std::max(visibleWidth - widestType, widestName);
  return columns;
}
