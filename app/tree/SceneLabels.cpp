/*
 * Turns scene objects into the texts of their rows. The type text joins the demangled run-time
 * class name with the files an external node names, and the name text is cut only after the length
 * check. Nothing is kept between calls; primitiveModeName returns a pointer into static storage,
 * which callers must not free.
 */
#include "tree/SceneLabels.h"

#include <cstdlib>
#include <cxxabi.h>
#include <osg/Object>
#include <osg/PagedLOD>
#include <osg/ProxyNode>
#include <vector>

std::string qualifiedTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), NULL, NULL, &status);
  std::string name = (status == 0 && demangled) ? demangled : type.name();
  // The demangler allocates its result with malloc, so it is freed here once copied; after a
  // failure it is null and free does nothing.
  std::free(demangled);
  // Some platforms name types "class osg::Group"; keep only the class name.
  const std::string::size_type blank = name.find(' ');
  if (name.compare(0, 6, "class ") == 0 || name.compare(0, 7, "struct ") == 0) name.erase(0, blank + 1);
  return name;
}

std::string qualifiedTypeName(const osg::Object& object) {
  return qualifiedTypeName(typeid(object));
}

namespace {

// The few first are enough to tell which files; a terrain has thousands.
const std::size_t NAMED_FILES = 3;

template <class ExternalNode>
std::vector<std::string> fileNamesOf(const ExternalNode& node) {
  std::vector<std::string> names;
  for (unsigned int i = 0; i < node.getNumFileNames(); ++i)
    if (!node.getFileName(i).empty()) names.push_back(node.getFileName(i));
  return names;
}

std::vector<std::string> externalFilesOf(const osg::Object& object) {
  if (const osg::ProxyNode* proxy = dynamic_cast<const osg::ProxyNode*>(&object)) return fileNamesOf(*proxy);
  if (const osg::PagedLOD* paged = dynamic_cast<const osg::PagedLOD*>(&object)) return fileNamesOf(*paged);
  return std::vector<std::string>();
}

}

std::string rowTypeText(const osg::Object& object) {
  const std::vector<std::string> files = externalFilesOf(object);
  std::string text = qualifiedTypeName(object);
  if (files.empty()) return text;
  // Four files a, b, c and d give " (a, b, c, ...)"; exactly three close without the dots.
  for (std::size_t i = 0; i < files.size() && i < NAMED_FILES; ++i) text += (i == 0 ? " (" : ", ") + files[i];
  return text + (files.size() > NAMED_FILES ? ", ...)" : ")");
}

const char* primitiveModeName(unsigned int mode) {
  static const char* const names[] = {"POINTS",         "LINES",        "LINE_LOOP", "LINE_STRIP", "TRIANGLES",
                                      "TRIANGLE_STRIP", "TRIANGLE_FAN", "QUADS",     "QUAD_STRIP", "POLYGON"};
  // The table follows OpenGL's numbering from 0, so 4 is TRIANGLES and 10 or more is UNKNOWN.
  return mode < sizeof(names) / sizeof(names[0]) ? names[mode] : "UNKNOWN";
}

bool isCutWhenShown(const std::string& name) {
  return name.size() > LONGEST_SHOWN_NAME;
}

std::string displayName(const osg::Object& object) {
  const std::string& name = object.getName();
  if (name.empty()) return ANONYMOUS_LABEL;
  if (!isCutWhenShown(name)) return name;
  // A UTF-8 character is never split: its continuation bytes are 10xxxxxx.
  std::string::size_type end = LONGEST_SHOWN_NAME;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  // When byte 2000 is the second of a two-byte character, end has stepped back to 1999 and the
  // result has 2002 bytes.
  return name.substr(0, end) + "...";
}
