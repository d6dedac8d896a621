/*
 * Checks which paths come out of the URI list that a drag delivers. Each case gives the raw text
 * and the paths expected in their order; an entry that names no local file is left out without
 * spoiling the others.
 */
#include <gtest/gtest.h>

#include "window/DroppedFiles.h"

// What file managers, browsers and other programs put in a dragged URI list.
TEST(DroppedFiles, OnlyLocalFileURIsNameFiles) {
  struct Case {
    const char* what;
    std::string list;
    std::vector<std::string> paths;
  };
  // An escape needs two hexadecimal digits in either case, so "%2f" becomes "/", while "%2.",
  // "%zz" and a "%" at the line's end drop their entries. A vector left empty means that nothing
  // was accepted.
  const Case cases[] = {
      {"one file, the line ended as the type asks", "file:///home/ann/cow.osg\r\n", {"/home/ann/cow.osg"}},
      {"several files in order, the last line unended", "file:///a.osg\r\nfile:///b/c.ive",
       {"/a.osg", "/b/c.ive"}},
      {"lines ended by a bare newline", "file:///a.osg\nfile:///b.osg\n", {"/a.osg", "/b.osg"}},
      {"escapes decoded", "file:///home/ann/my%20scenes/k%C3%BCh.osg%23%25\r\n", {"/home/ann/my scenes/k\xC3\xBCh.osg#%"}},
      {"escapes in either case", "file:///a%2fb%2Fc\r\n", {"/a/b/c"}},
      {"localhost and this host are here", "file://localhost/a.osg\r\nfile://desk/b.osg\r\n", {"/a.osg", "/b.osg"}},
      {"another host is not", "file://server/a.osg\r\n", {}},
      {"the short form without a host", "file:/a.osg\r\n", {"/a.osg"}},
      {"comments and blank lines skipped", "# dragged from a browser\r\n\r\nfile:///a.osg\r\n", {"/a.osg"}},
      {"other schemes name no file", "http://example.org/cow.osg\r\nsmb://server/share/a.osg\r\n", {}},
      {"files kept among other URIs", "https://example.org/\r\nfile:///a.osg\r\n", {"/a.osg"}},
      {"plain text is no URI", "cow.osg\r\n/home/ann/cow.osg\r\n", {}},
      {"a host without a path", "file://localhost\r\n", {}},
      {"a malformed escape", "file:///a%2.osg\r\nfile:///b%zz\r\nfile:///c%\r\n", {}},
      {"an escaped zero byte would cut the path short", "file:///a%00.osg\r\n", {}},
      {"nothing at all", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DroppedFiles::inUriList(c.list, "desk"), c.paths);
  }
}
