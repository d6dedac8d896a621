#include "TreeSearch.h"

#include <cctype>

using namespace FX;

namespace {

char folded(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool matchesAt(const char* name, const FXString& text) {
  for (FXint i = 0; i < text.length(); ++i)
    if (folded(name[i]) != folded(text[i])) return false;
  return true;
}

}

// Letters are folded byte by byte, without building strings: the search
// runs over every row of scenes with a hundred thousand of them.
bool rowNameContains(const FXString& itemText, const FXString& text) {
  FXint nameEnd = itemText.find('\t');
  if (nameEnd < 0) nameEnd = itemText.length();
  for (FXint start = 0; start + text.length() <= nameEnd; ++start)
    if (matchesAt(itemText.text() + start, text)) return true;
  return false;
}
