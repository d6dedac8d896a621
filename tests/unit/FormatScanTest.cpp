#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdlib.h>

#include "FaultyReaders.h"
#include "ReaderChecks.h"
#include "reading/FormatCache.h"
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

// A scan keeps its list for the next start; "/bin/false" stands for a
// scanner that would fail, so any list it gives came from the cache.
class FormatCacheTest : public ::testing::Test {
protected:
  std::string folder;
  std::string cacheFile;

  void SetUp() override {
    char name[] = "/tmp/sge-formats-XXXXXX";
    ASSERT_TRUE(mkdtemp(name));
    folder = name;
    cacheFile = folder + "/cache/scene-graph-editor/readable-formats";
  }
  void TearDown() override {
    ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
  }
};

TEST_F(FormatCacheTest, TheNextStartTakesTheListWithoutScanning) {
  std::vector<std::string> scanned;
  {
    FormatScan scan(editorBinary(), cacheFile);
    scanned = scan.extensions();
  }
  ASSERT_FALSE(scanned.empty());
  FormatScan next("/bin/false", cacheFile);
  next.start();
  EXPECT_FALSE(anyChildLeft()) << "no scan process";
  EXPECT_EQ(next.extensions(), scanned);
}

TEST_F(FormatCacheTest, AListIsTakenOnlyFromAWholeFileOfTheSamePlugins) {
  const std::string plugins = FormatCache::pluginsNow();
  ASSERT_FALSE(plugins.empty());
  const struct {
    const char* what;
    std::function<void()> write;
  } cases[] = {
      {"other plug-ins", [&] { FormatCache(cacheFile).write("/elsewhere/osgdb_osg.so 1 2.3\n", {"osg"}); }},
      {"a list cut short", [&] {
         FormatCache(cacheFile).write(plugins, {"osg"});
         std::ofstream(cacheFile, std::ios::trunc) << plugins.substr(0, plugins.size() / 2);
       }},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    each.write();
    std::vector<std::string> extensions{"untouched"};
    EXPECT_FALSE(FormatCache(cacheFile).read(plugins, extensions));
    EXPECT_EQ(extensions, std::vector<std::string>{"untouched"});
    FormatScan scan("/bin/false", cacheFile);
    EXPECT_TRUE(scan.extensions().empty()) << "a scan ran instead";
  }
}

// A dialog asked for during the first scan offers the common formats at once,
// and the one after it everything the scan found.
TEST_F(FormatCacheTest, ADialogDuringTheScanGetsTheCommonFormatsAtOnce) {
  FormatScan scan(editorBinary(), cacheFile);
  scan.start();
  const auto asked = std::chrono::steady_clock::now();
  const std::vector<std::string> first = scan.extensionsWithin(std::chrono::milliseconds(0));
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(500));
  for (const char* common : {"osg", "osgt", "osgb", "ive", "obj"})
    EXPECT_NE(std::find(first.begin(), first.end(), common), first.end()) << common;
  const std::vector<std::string> all = scan.extensions();
  EXPECT_EQ(all, ReadableFormats::queryReadableExtensions());
  EXPECT_EQ(scan.extensionsWithin(std::chrono::milliseconds(0)), all);
  EXPECT_FALSE(anyChildLeft());
  std::vector<std::string> kept;
  EXPECT_TRUE(FormatCache(cacheFile).read(FormatCache::pluginsNow(), kept));
  EXPECT_EQ(kept, all);
}
