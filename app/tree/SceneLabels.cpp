#include "tree/SceneLabels.h"

#include <cstdlib>
#include <cxxabi.h>
#include <osg/Object>

std::string qualifiedTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), NULL, NULL, &status);
  std::string name = (status == 0 && demangled) ? demangled : type.name();
  std::free(demangled);
  // Some platforms name types "class osg::Group"; keep only the class name.
  const std::string::size_type blank = name.find(' ');
  if (name.compare(0, 6, "class ") == 0 || name.compare(0, 7, "struct ") == 0) name.erase(0, blank + 1);
  return name;
}

std::string qualifiedTypeName(const osg::Object& object) {
  return qualifiedTypeName(typeid(object));
}

const char* primitiveModeName(unsigned int mode) {
  static const char* const names[] = {"POINTS",         "LINES",        "LINE_LOOP", "LINE_STRIP", "TRIANGLES",
                                      "TRIANGLE_STRIP", "TRIANGLE_FAN", "QUADS",     "QUAD_STRIP", "POLYGON"};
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
  return name.substr(0, end) + "...";
}
