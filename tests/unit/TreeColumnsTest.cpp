#include <gtest/gtest.h>

#include "tree/TreeColumns.h"

TEST(TreeColumns, TypeFitsItsWidestEntryAndNameTakesTheRestOrWhatItNeeds) {
  struct Case {
    int visible, widestName, widestType;
    int name, type;
  };
  const Case cases[] = {
      {380, 120, 200, 180, 200},   // room for both: no sideways scrolling
      {380, 180, 200, 180, 200},   // exactly fits
      {380, 250, 200, 250, 200},   // a long name: wider than the view, it scrolls
      {150, 40, 200, 40, 200},     // too narrow even for the type
      {0, 0, 0, 0, 0},             // not laid out yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.visible << " " << c.widestName << " " << c.widestType);
    const TreeColumns columns = TreeColumns::share(c.visible, c.widestName, c.widestType);
    EXPECT_EQ(columns.name, c.name);
    EXPECT_EQ(columns.type, c.type);
  }
}
