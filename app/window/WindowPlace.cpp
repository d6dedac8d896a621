#include "window/WindowPlace.h"

#include <algorithm>

namespace {

// Where a span of the length starts within [0, room), as near the start
// given as it can.
int placed(int start, int length, int room) {
  return std::max(0, std::min(start, room - length));
}

}

WindowPlace WindowPlace::within(int screenWidth, int screenHeight) const {
  WindowPlace fitted;
  fitted.width = std::max(1, std::min(width, screenWidth));
  fitted.height = std::max(1, std::min(height, screenHeight));
  fitted.x = placed(x, fitted.width, screenWidth);
  fitted.y = placed(y, fitted.height, screenHeight);
  return fitted;
}
