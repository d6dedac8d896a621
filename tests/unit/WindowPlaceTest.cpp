/*
 * Checks that a remembered window place is first cut to the screen's size and then moved until it
 * lies wholly on it.
 */
#include <gtest/gtest.h>

#include "window/WindowPlace.h"

// A remembered place on a screen of 1280 by 1024.
TEST(WindowPlace, AWindowComesBackWhollyOnTheScreen) {
  struct Case {
    const char* what;
    WindowPlace remembered, shown;
  };
  // Places are x, y, width, height. For the right and bottom edges, 1280 - 850 = 430 and 1024 -
  // 600 = 424 are the furthest positions that fit.
  const Case cases[] = {
      {"a place on the screen stays", {100, 50, 850, 600}, {100, 50, 850, 600}},
      {"the whole screen stays", {0, 0, 1280, 1024}, {0, 0, 1280, 1024}},
      {"past the right and the bottom edge moves back", {1000, 900, 850, 600}, {430, 424, 850, 600}},
      {"above and left of the screen moves in", {-300, -20, 850, 600}, {0, 0, 850, 600}},
      {"a monitor that is gone", {3000, 200, 850, 600}, {430, 200, 850, 600}},
      {"larger than the screen shrinks to it", {200, 100, 1920, 1200}, {0, 0, 1280, 1024}},
      {"no size gets one pixel", {10, 10, 0, -5}, {10, 10, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.remembered.within(1280, 1024), c.shown);
  }
}
