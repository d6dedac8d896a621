/*
 * Builds the newline-separated pattern strings of the Open and Save As dialogs, and the list of
 * extensions that can be written. The save patterns and the writable extensions both come from one
 * table, read in table order, so a position in one list is the same format in the other.
 */
#include "document/SceneFormats.h"

using namespace FX;

namespace SceneFormats {

namespace {

struct WritableFormat {
  const char* description;
  const char* extension;
};

// Formats whose writers keep a scene's nodes and geometry; the first two
// are the library's own text format and its archive.
const WritableFormat WRITABLE_FORMATS[] = {
    {"OSG File", ".osg"},
    {"OSG Archive File", ".osga"},
    {"OSG Text File", ".osgt"},
    {"OSG Binary File", ".osgb"},
    {"OSG XML File", ".osgx"},
    {"IVE File", ".ive"},
    {"Wavefront OBJ File", ".obj"},
    {"STL File", ".stl"},
};

}

FXString openPatternList(const std::vector<std::string>& extensions) {
  const FXString patterns("OSG Files (*.osg|*.osga)\nAll Files (*)");
  if (extensions.empty()) return patterns;
  // The extensions are expected without a dot, unlike those in the table: "osg" and "ive" become
  // "*.osg|*.ive", and the first line reads "All Scene Files (*.osg|*.ive)".
  FXString all;
  for (const std::string& extension : extensions) {
    if (!all.empty()) all += "|";
    all += "*.";
    all += extension.c_str();
  }
  return "All Scene Files (" + all + ")\n" + patterns;
}

FXString savePatternList() {
  FXString patterns;
  for (const WritableFormat& format : WRITABLE_FORMATS) {
    if (!patterns.empty()) patterns += "\n";
    patterns += FXStringFormat("%s (*%s)", format.description, format.extension);
  }
  return patterns;
}

std::vector<std::string> writableExtensions() {
  std::vector<std::string> extensions;
  for (const WritableFormat& format : WRITABLE_FORMATS) extensions.push_back(format.extension);
  return extensions;
}

}
