/*
 * Integer quarters split the row: at height 18, offsets 4 to 13 mean Into.
 */
#include "tree/DropPlace.h"

DropPlace dropPlaceIn(int offset, int rowHeight) {
  const int edge = rowHeight / 4;
  if (offset < edge) return DropPlace::Before;
  if (offset >= rowHeight - edge) return DropPlace::After;
  return DropPlace::Into;
}
