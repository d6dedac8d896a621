#include <gtest/gtest.h>

#include "FaultyReaders.h"
#include "ReaderChecks.h"
#include "reading/FormatScan.h"
#include "reading/ReadableFormats.h"

// The scans are run by the editor binary: this test program, with the
// library's own main, is no scanner.

TEST(FormatScan, TheScanFindsWhatTheRegistryNamesAndLeavesNoProcess) {
  FormatScan scan(editorBinary());
  scan.start();
  EXPECT_EQ(scan.extensions(), ReadableFormats::queryReadableExtensions());
  EXPECT_FALSE(anyChildLeft());
  EXPECT_EQ(scan.extensions(), ReadableFormats::queryReadableExtensions()) << "asked again";
}

TEST(FormatScan, AScanNotStartedAheadRunsWhenAsked) {
  FormatScan scan(editorBinary());
  EXPECT_FALSE(scan.extensions().empty());
  EXPECT_FALSE(anyChildLeft());
}

// The dialog then offers its own patterns only.
TEST(FormatScan, AProgramThatListsNothingGivesNoExtensions) {
  for (const char* program : {"/bin/false", "/bin/true", "/no/such/program"}) {
    SCOPED_TRACE(program);
    FormatScan scan(program);
    scan.start();
    EXPECT_TRUE(scan.extensions().empty());
    EXPECT_FALSE(anyChildLeft());
  }
}

TEST(FormatScan, AScanStillRunningEndsWithItsOwner) {
  {
    FormatScan scan(editorBinary());
    scan.start();
  }
  EXPECT_FALSE(anyChildLeft());
}
