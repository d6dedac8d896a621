/*
 * Runs byte strings through shownText and checks that well-formed UTF-8 comes out unchanged and
 * that each byte outside it becomes one U+FFFD, written EF BF BD.
 */
#include <gtest/gtest.h>

#include "document/ShownText.h"

TEST(ShownText, KeepsUtf8AndReplacesEveryOtherByte) {
  struct Case {
    const char* given;
    const char* shown;
  };
  // The marks count bytes, not characters: the two bytes left of a three-byte character give two,
  // and a surrogate's three bytes give three.
  const Case cases[] = {
      {"cow.osg", "cow.osg"},
      {"", ""},
      {"k\xC3\xBChe \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x90\x84.osg", "k\xC3\xBChe \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x90\x84.osg"},
      {"sc\xFF\xFEne.osg", "sc\xEF\xBF\xBD\xEF\xBF\xBDne.osg"},          // bytes of no character
      {"caf\xE9.osg", "caf\xEF\xBF\xBD.osg"},                              // Latin-1
      {"\x80start", "\xEF\xBF\xBDstart"},                                  // a stray continuation byte
      {"end\xE6\x97", "end\xEF\xBF\xBD\xEF\xBF\xBD"},                      // cut short
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                            // an overlong slash
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},            // a surrogate
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(shownText(c.given), FX::FXString(c.shown));
  }
}
