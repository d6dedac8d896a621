#include <gtest/gtest.h>
#include <string>

#include "window/MessageBoxText.h"

using namespace FX;

namespace {

// Every character is ten pixels wide, as in a fixed-width font.
FXint tenPerCharacter(const FXString& line) {
  return 10 * line.count();
}

}

TEST(MessageBoxText, LongLinesBreakAfterASlashOrABlankAndShortOnesStay) {
  struct Case {
    const char* text;
    FXint width;
    const char* wrapped;
  };
  const Case cases[] = {
      {"short enough", 120, "short enough"},
      {"Could not save file [/home/user/scenes/cow.osg].  \nThe system said so.  ", 200,
       "Could not save file \n[/home/user/scenes/\ncow.osg].  \nThe system said so.  "},
      {"/aaaaaaaaaaaaaaaaaaaa/b", 100, "/aaaaaaaaa\naaaaaaaaaa\na/b"},
      {"x\n\n/a/b/c/d/e/f", 40, "x\n\n/a/\nb/c/\nd/e/\nf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_STREQ(MessageBoxText::wrapped(c.text, c.width, tenPerCharacter).text(), c.wrapped);
  }
}

// A path of the longest length the system allows, in characters of more
// than one byte: every line fits, no character is split, nothing is lost.
TEST(MessageBoxText, APathOfAnyLengthFitsWithEveryCharacterWhole) {
  std::string path;
  while (path.size() < 4000) path += "/ordner-\xc3\xa4\xc3\xb6\xc3\xbc-\xe2\x82\xac";
  const FXString text = FXStringFormat("Could not save file [%s].  \nNo space left on device\n", path.c_str());
  const FXString wrapped = MessageBoxText::wrapped(text, 300, tenPerCharacter);
  FXString joined;
  for (FXint line = 0; line < wrapped.contains('\n') + 1; ++line) {
    const FXString part = wrapped.section('\n', line);
    EXPECT_LE(tenPerCharacter(part), 300) << part.text();
    joined += part;
  }
  EXPECT_EQ(joined, FXString(text).substitute("\n", ""));
  EXPECT_EQ(wrapped.validate(wrapped.length() - 1), wrapped.length() - 1);
  for (FXint at = 0; at < wrapped.length(); at = wrapped.inc(at))
    EXPECT_FALSE(wrapped[at] == '\n' && at > 0 && (static_cast<FXuchar>(wrapped[at - 1]) & 0x80)) << at;
}
