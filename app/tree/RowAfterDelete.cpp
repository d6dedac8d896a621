/*
 * Works from the count before removal: index 2 of 3 gives 1, of 4 gives 2.
 */
#include "tree/RowAfterDelete.h"

RowAfterDelete rowAfterDelete(unsigned int index, unsigned int count) {
  if (count <= 1) return RowAfterDelete{true, 0};
  if (index + 1 < count) return RowAfterDelete{false, index};
  return RowAfterDelete{false, count - 2};
}
