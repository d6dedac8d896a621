/*
 * Runs judgeNameCommit over a table of shown text, committed text and real name, expecting each
 * commit to be kept, taken as a rename or refused.
 */
#include <gtest/gtest.h>

#include "panels/NameCommit.h"
#include "tree/SceneLabels.h"

TEST(NameCommit, OnlyATextOtherThanTheShownOneRenames) {
  const std::string longName(LONGEST_SHOWN_NAME + 1, 'n');
  // Committing this cut text unchanged must keep the name, or its end would be lost to the dots.
  const std::string cut = std::string(LONGEST_SHOWN_NAME, 'n') + "...";
  const struct Case {
    const char* what;
    // The shown text and the name differ only in the long cases.
    std::string shown, committed, name;
    NameCommit result;
  } cases[] = {
      {"unnamed, committed as shown", "", "", "", KEEP_NAME},
      {"unnamed, given a name", "", "wing", "", RENAME},
      {"named, committed as shown", "wing", "wing", "wing", KEEP_NAME},
      {"named, renamed", "wing", "left wing", "wing", RENAME},
      {"named, emptied", "wing", "", "wing", RENAME},
      {"named, given the anonymous text", "wing", "<anonymous>", "wing", RENAME},
      {"long, committed as shown", cut, cut, longName, KEEP_NAME},
      {"long, edited", cut, "short", longName, REFUSE_LONG_NAME},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(judgeNameCommit(c.shown, c.committed, c.name), c.result);
  }
}
