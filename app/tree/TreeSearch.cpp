#include "tree/TreeSearch.h"
#include "tree/SceneLabels.h"

#include <cctype>
#include <cstring>
#include <osg/Object>

using namespace FX;

namespace {

const char TYPE_PREFIX[] = "type:";

char folded(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool matchesAt(const char* name, const FXString& text) {
  for (FXint i = 0; i < text.length(); ++i)
    if (folded(name[i]) != folded(text[i])) return false;
  return true;
}

bool holdsText(const char* name, FXint length, const FXString& text) {
  for (FXint start = 0; start + text.length() <= length; ++start)
    if (matchesAt(name + start, text)) return true;
  return false;
}

bool startsWithTypePrefix(const FXString& text) {
  const FXint length = static_cast<FXint>(sizeof(TYPE_PREFIX) - 1);
  return text.length() >= length && comparecase(text.left(length), TYPE_PREFIX) == 0;
}

}

// Letters are folded byte by byte, without building strings: the search
// runs over every row of scenes with a hundred thousand of them.
bool rowNameContains(const FXString& itemText, const FXString& text) {
  FXint nameEnd = itemText.find('\t');
  if (nameEnd < 0) nameEnd = itemText.length();
  return holdsText(itemText.text(), nameEnd, text);
}

// The class is matched on the library's own names, which cost no string
// per object: "osg::" stands before the class only when the text has it.
SceneSearch::Test findTest(const FXString& text) {
  if (startsWithTypePrefix(text)) {
    const FXString wanted = text.mid(sizeof(TYPE_PREFIX) - 1, text.length()).trim();
    return [wanted](const osg::Object& object) {
      const char* className = object.className();
      if (holdsText(className, static_cast<FXint>(std::strlen(className)), wanted)) return true;
      const std::string qualified = std::string(object.libraryName()) + "::" + className;
      return holdsText(qualified.c_str(), static_cast<FXint>(qualified.size()), wanted);
    };
  }
  return [text](const osg::Object& object) {
    if (object.getName().empty()) return false;
    const std::string shown = displayName(object);
    return holdsText(shown.c_str(), static_cast<FXint>(shown.size()), text);
  };
}
