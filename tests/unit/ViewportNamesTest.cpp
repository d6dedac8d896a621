/*
 * Tests the names under which views are listed: a given name stays as it is, and an empty one is
 * replaced by a name made from the view's place.
 */
#include <gtest/gtest.h>

#include "views/ViewportNames.h"

using namespace FX;

namespace {

std::vector<std::string> texts(const std::vector<FXString>& names) {
  std::vector<std::string> result;
  for (const FXString& name : names) result.push_back(name.text());
  return result;
}

}

// Named views after the first use up no number: in the third case the view behind Named is View 2,
// not View 3.
TEST(ViewportNames, UnnamedViewsAreListedByPositionAndCount) {
  const struct Case {
    std::vector<std::string> views;
    std::vector<std::string> listed;
  } cases[] = {
    {{"Main"}, {"Main"}},
    {{""}, {"Main View"}},
    {{"", "", "Named", ""}, {"Main View", "View 1", "Named", "View 2"}},
    {{"Main", "", "NewViewport", "", ""}, {"Main", "View 1", "NewViewport", "View 2", "View 3"}},
    {{"A", "A", " "}, {"A", "A", " "}},  // neither made unique nor trimmed
    {{}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.views));
    EXPECT_EQ(texts(listedViewNames(c.views)), c.listed);
  }
}

TEST(ViewportNames, AnAddedViewIsNumberedByTheItemsListedBeforeIt) {
  EXPECT_STREQ(addedViewName(1).text(), "View 1");
  EXPECT_STREQ(addedViewName(2).text(), "View 2");
  EXPECT_STREQ(addedViewName(12).text(), "View 12");
}
