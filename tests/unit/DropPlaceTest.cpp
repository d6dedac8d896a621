#include <gtest/gtest.h>

#include "tree/DropPlace.h"

// The upper and lower quarters of a row are its edges; rows too low to
// have quarters have only a middle.
TEST(DropPlace, TheEdgesOfARowPutBeforeAndAfterItAndTheMiddleInto) {
  struct Case {
    int offset, height;
    DropPlace expected;
  };
  const Case cases[] = {
      {0, 20, DropPlace::Before},  {4, 20, DropPlace::Before}, {5, 20, DropPlace::Into},
      {14, 20, DropPlace::Into},   {15, 20, DropPlace::After}, {19, 20, DropPlace::After},
      {0, 3, DropPlace::Into},     {2, 3, DropPlace::Into},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset) + " in " + std::to_string(c.height));
    EXPECT_EQ(dropPlaceIn(c.offset, c.height), c.expected);
  }
}
