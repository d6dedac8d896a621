/*
 * Checks how the editor enters an opened file in the desktop's shared recently-used list, an XML
 * file that other programs write too. Plain tests cover the conversions between path, file URI and
 * MIME type. Tests on the fixture get a temporary folder of their own: they put a list there, call
 * add with a fixed time and compare the text it leaves, so the exact bytes matter. One fixture
 * test changes environment variables instead, to see which folder the list is looked for in.
 */
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

#include "FileContents.h"
#include "document/DesktopRecentFiles.h"
#include "reading/UserFiles.h"

namespace {

// The same instant as NOW_TEXT, so the two must change together. The microseconds are not zero,
// which shows that all six decimals reach the list.
const std::chrono::system_clock::time_point NOW =
    std::chrono::system_clock::from_time_t(1798990529) + std::chrono::microseconds(123456);
const char* const NOW_TEXT = "2027-01-03T15:35:29.123456Z";

// The absent-list test compares a whole file against this, so line breaks and indentation count as
// much as the namespaces do.
const char* const HEADER =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xbel version=\"1.0\"\n"
    "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
    "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n"
    ">\n";

// An entry as the desktop's own writer leaves it, for another application.
std::string otherEntry(const std::string& href, const std::string& application) {
  // The href goes in as it stands, so callers must pass it already escaped for XML, with "&amp;"
  // for "&".
  return "  <bookmark href=\"" + href +
         "\" added=\"2026-12-01T10:00:00.000001Z\" modified=\"2026-12-01T10:00:00.000001Z\" "
         "visited=\"2026-12-01T10:00:00.000001Z\">\n"
         "    <info>\n"
         "      <metadata owner=\"http://freedesktop.org\">\n"
         "        <mime:mime-type type=\"text/plain\"/>\n"
         "        <bookmark:groups>\n"
         "          <bookmark:group>Notes</bookmark:group>\n"
         "        </bookmark:groups>\n"
         "        <bookmark:applications>\n"
         "          <bookmark:application name=\"" + application + "\" exec=\"&apos;" + application +
         " %u&apos;\" modified=\"2026-12-01T10:00:00.000001Z\" count=\"2\"/>\n"
         "        </bookmark:applications>\n"
         "      </metadata>\n"
         "    </info>\n"
         "  </bookmark>\n";
}

// Moves on by one character after a match, so overlapping matches count too. Searching for
// "<bookmark " with its trailing space finds entries only, since "<bookmark:group>" and
// "</bookmark>" do not match it.
size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (std::string::size_type at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}

class DesktopRecentFilesTest : public ::testing::Test {
protected:
  std::string folder;
  std::string list;

  void SetUp() override {
    // mkdtemp writes the folder's final name over the X's, so this has to be a writable array and
    // not a pointer to a literal.
    char name[] = "/tmp/sge-xbel-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder = name;
    // The "share" folder is not made here: a test that puts a list there makes it first, and the
    // absent-list case relies on add to create it.
    list = folder + "/share/recently-used.xbel";
  }

  void TearDown() override { UserFiles::removeTree(folder); }

  // Reads the list even if add failed, because EXPECT_TRUE does not stop the test; the comparison
  // that follows then shows what was left.
  std::string added(const std::string& path) {
    EXPECT_TRUE(DesktopRecentFiles::add(list, path, NOW));
    return contents(list);
  }
};

// The names the desktop's file choosers show must come back as they were,
// whatever bytes they hold.
TEST(DesktopRecentFilesNames, PathsRoundTripThroughFileUris) {
  // Slashes stay, while spaces, quotes, "%" and each byte above ASCII become "%" and two uppercase
  // digits: "\xC3\xA8" turns into "%C3%A8". The last path holds the characters that would also
  // need escaping in XML.
  const struct {
    const char* path;
    const char* uri;
  } cases[] = {
    {"/data/cow.osg", "file:///data/cow.osg"},
    {"/data/my scenes/cow 2.osgt", "file:///data/my%20scenes/cow%202.osgt"},
    {"/data/sc\xC3\xA8ne/K\xC3\xBChe.osg", "file:///data/sc%C3%A8ne/K%C3%BChe.osg"},
    {"/data/a&b<c>\"d'%.osg", "file:///data/a%26b%3Cc%3E%22d%27%25.osg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(DesktopRecentFiles::fileUri(c.path), c.uri);
    EXPECT_EQ(DesktopRecentFiles::pathOfUri(c.uri), c.path);
  }
  // Other writers leave more characters as they are, and may name the host.
  EXPECT_EQ(DesktopRecentFiles::pathOfUri("file:///data/a&b%20c.osg"), "/data/a&b c.osg");
  // An empty host and "localhost" both mean this machine. Another host or scheme gives an empty
  // path, so such an entry cannot be taken for a local file.
  EXPECT_EQ(DesktopRecentFiles::pathOfUri("file://localhost/data/cow.osg"), "/data/cow.osg");
  EXPECT_EQ(DesktopRecentFiles::pathOfUri("https://example.org/cow.osg"), "");
  EXPECT_EQ(DesktopRecentFiles::pathOfUri("file://host/cow.osg"), "");
}

// The extension is compared without regard to case, and only in the last path component: the dot
// in "/d.osg/cow" belongs to the directory, so the general binary type is the answer.
TEST(DesktopRecentFilesNames, MimeTypesFollowTheExtension) {
  EXPECT_EQ(DesktopRecentFiles::mimeTypeOf("/d/cow.osg"), "model/x-osg");
  EXPECT_EQ(DesktopRecentFiles::mimeTypeOf("/d/COW.OSGB"), "model/x-osgb");
  EXPECT_EQ(DesktopRecentFiles::mimeTypeOf("/d/cow.obj"), "model/obj");
  EXPECT_EQ(DesktopRecentFiles::mimeTypeOf("/d.osg/cow"), "application/octet-stream");
}

TEST_F(DesktopRecentFilesTest, TheListIsInTheUsersDataFolder) {
  const char* home = std::getenv("HOME");
  const char* data = std::getenv("XDG_DATA_HOME");
  // Copied before the first setenv, which may invalidate what getenv returned. Afterwards the data
  // pointer serves only to tell whether the variable was set.
  const std::string savedHome = home ? home : "";
  const std::string savedData = data ? data : "";
  setenv("HOME", "/home/someone", 1);
  setenv("XDG_DATA_HOME", "/elsewhere/data", 1);
  EXPECT_EQ(DesktopRecentFiles::listFile(), "/elsewhere/data/recently-used.xbel");
  // A relative XDG_DATA_HOME is expected to be ignored, as if it were unset, so both cases fall
  // back to the folder under HOME.
  setenv("XDG_DATA_HOME", "relative/data", 1);
  EXPECT_EQ(DesktopRecentFiles::listFile(), "/home/someone/.local/share/recently-used.xbel");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DesktopRecentFiles::listFile(), "/home/someone/.local/share/recently-used.xbel");
  setenv("HOME", savedHome.c_str(), 1);
  if (data) setenv("XDG_DATA_HOME", savedData.c_str(), 1);
}

// A new list, from no file or an empty one, holds the one entry with
// everything a file chooser reads; a second use counts up without a second
// entry.
TEST_F(DesktopRecentFilesTest, AnAbsentOrEmptyListGetsTheOneEntry) {
  const std::string path = "/data/my sc\xC3\xA8nes/cow & <calf>.osg";
  // All three times of a new entry are the time passed to add, and its count starts at 1. The path
  // needs percent escapes for the space, the accented letter, "&", "<" and ">".
  const std::string entry =
      std::string("  <bookmark href=\"file:///data/my%20sc%C3%A8nes/cow%20%26%20%3Ccalf%3E.osg\" added=\"") + NOW_TEXT +
      "\" modified=\"" + NOW_TEXT + "\" visited=\"" + NOW_TEXT +
      "\">\n"
      "    <info>\n"
      "      <metadata owner=\"http://freedesktop.org\">\n"
      "        <mime:mime-type type=\"model/x-osg\"/>\n"
      "        <bookmark:applications>\n"
      "          <bookmark:application name=\"Scene Graph Editor\" exec=\"&apos;scene-graph-editor %u&apos;\" "
      "modified=\"" + NOW_TEXT + "\" count=\"1\"/>\n"
      "        </bookmark:applications>\n"
      "      </metadata>\n"
      "    </info>\n"
      "  </bookmark>\n";
  // NULL stands for no file, and a list of only white space has to count as empty. The cast lets
  // the braces deduce one element type, which a bare NULL beside string literals would prevent.
  for (const char* before : {static_cast<const char*>(NULL), "", "\n  \n"}) {
    SCOPED_TRACE(before ? "empty" : "absent");
    // Clears the list of the round before, whose entry would otherwise be counted up. In the
    // absent case the folder is gone as well.
    UserFiles::removeTree(folder + "/share");
    if (before) {
      ASSERT_TRUE(UserFiles::makeDirectories(folder + "/share"));
      putFile(list, before);
    }
    EXPECT_EQ(added(path), std::string(HEADER) + entry + "</xbel>\n");
    // The same path and time again, so the entry must be found and its count go from 1 to 2.
    const std::string again = added(path);
    EXPECT_EQ(occurrences(again, "<bookmark "), 1u);
    EXPECT_EQ(occurrences(again, "count=\"2\""), 1u);
  }
}

// What others wrote stays byte for byte: the new entry goes in before the
// list's end, an entry of the same file gets this editor's line beside the
// others' and keeps when it was added, and a list that is no bookmark file
// is not touched at all.
TEST_F(DesktopRecentFilesTest, AnOpenKeepsEverythingElseInTheList) {
  const std::string path = "/data/a&b c.osg";
  // The comment between the entries holds a bare "&" and something like a tag, which a reader must
  // skip and not take for an entity or an unpaired element.
  const std::string others = otherEntry("file:///home/u/notes.txt", "gedit") +
                             "  <!-- a comment & <markup> of another writer -->\n" +
                             otherEntry("file:///home/u/caf%C3%A9%20&amp;%20bar.txt", "Text Editor");
  // The desktop's writer leaves "&" unencoded in the URI.
  const std::string sameFile = otherEntry("file:///data/a&amp;b%20c.osg", "gedit");
  // This entry lacks the modified and visited attributes, so add has to insert them, and it must
  // raise the count from 3 to 4 while the added time stays.
  const std::string ours =
      "  <bookmark href=\"file:///data/a%26b%20c.osg\" added=\"2026-12-01T10:00:00.000001Z\">\n"
      "    <info>\n"
      "      <metadata owner=\"http://freedesktop.org\">\n"
      "        <bookmark:applications>\n"
      "          <bookmark:application name=\"Scene Graph Editor\" exec=\"&apos;scene-graph-editor %u&apos;\" "
      "modified=\"2026-12-01T10:00:00.000001Z\" count=\"3\"/>\n"
      "        </bookmark:applications>\n"
      "      </metadata>\n"
      "    </info>\n"
      "  </bookmark>\n";
  // The kept stretches break off where new text goes in; the self-closed list's stretch stops
  // before "/>", which has to open up into a pair of tags. For a refused list both vectors are
  // empty, because the whole file is compared.
  const struct {
    const char* name;
    std::string before;
    bool written;
    std::vector<std::string> kept;      // whole stretches of the list before that are still in it
    std::vector<std::string> present;   // and what the list holds after
  } cases[] = {
    {"other applications' entries", std::string(HEADER) + others + "</xbel>\n", true,
     {std::string(HEADER) + others, "</xbel>\n"},
     {"href=\"file:///data/a%26b%20c.osg\"", "count=\"1\""}},
    {"a self-closed list", "<?xml version=\"1.0\"?>\n<xbel version=\"1.0\" xmlns:bookmark=\"b\" xmlns:mime=\"m\"/>\n", true,
     {"<?xml version=\"1.0\"?>\n<xbel version=\"1.0\" xmlns:bookmark=\"b\" xmlns:mime=\"m\""},
     {"href=\"file:///data/a%26b%20c.osg\"", "</xbel>\n"}},
    {"the same file used by another application", std::string(HEADER) + others + sameFile + "</xbel>\n", true,
     {std::string(HEADER) + others + "  <bookmark href=\"file:///data/a&amp;b%20c.osg\" added=\"2026-12-01T10:00:00.000001Z\"",
      "          <bookmark:application name=\"gedit\" exec=\"&apos;gedit %u&apos;\" "
      "modified=\"2026-12-01T10:00:00.000001Z\" count=\"2\"/>\n",
      "<bookmark:group>Notes</bookmark:group>"},
     {std::string("modified=\"") + NOW_TEXT + "\" visited=\"" + NOW_TEXT + "\"",
      std::string("name=\"Scene Graph Editor\" exec=\"&apos;scene-graph-editor %u&apos;\" modified=\"") + NOW_TEXT +
          "\" count=\"1\""}},
    {"the same file used by this editor before", std::string(HEADER) + ours + "</xbel>\n", true,
     {std::string(HEADER) + "  <bookmark href=\"file:///data/a%26b%20c.osg\" added=\"2026-12-01T10:00:00.000001Z\""},
     {std::string("modified=\"") + NOW_TEXT + "\" visited=\"" + NOW_TEXT + "\">",
      std::string("modified=\"") + NOW_TEXT + "\" count=\"4\"/>"}},
    {"a list cut off", std::string(HEADER) + others.substr(0, others.size() / 2), false, {}, {}},
    {"tags that do not pair", std::string(HEADER) + "<bookmark href=\"file:///x\"></info></xbel>\n", false, {}, {}},
    {"an unknown entity", std::string(HEADER) + "<bookmark href=\"file:///x&nbsp;\"/></xbel>\n", false, {}, {}},
    {"another kind of XML", "<?xml version=\"1.0\"?>\n<html><body/></html>\n", false, {}, {}},
    {"no XML at all", "recently used: /data/cow.osg\n", false, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(UserFiles::makeDirectories(folder + "/share"));
    putFile(list, c.before);
    EXPECT_EQ(DesktopRecentFiles::add(list, path, NOW), c.written);
    const std::string after = contents(list);
    if (!c.written) {
      EXPECT_EQ(after, c.before);
      continue;
    }
    for (const std::string& stretch : c.kept) EXPECT_NE(after.find(stretch), std::string::npos) << stretch;
    for (const std::string& part : c.present) EXPECT_NE(after.find(part), std::string::npos) << part << "\n" << after;
    // Expects one more entry unless the list already names the file, as "a%26b" or as "a&amp;b".
    // Two entries of others become three; with the same file among them, three stay three.
    EXPECT_EQ(occurrences(after, "<bookmark "), occurrences(c.before, "<bookmark ") + (c.before.find("a%26b") == std::string::npos && c.before.find("a&amp;b") == std::string::npos ? 1u : 0u));
    // Whatever was written reads back as a list that this editor adds to
    // again, without a second entry for the file.
    ASSERT_TRUE(DesktopRecentFiles::add(list, path, NOW));
    EXPECT_EQ(occurrences(contents(list), "<bookmark "), occurrences(after, "<bookmark "));
  }
}
