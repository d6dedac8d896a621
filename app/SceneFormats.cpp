/*
 * Builds the file dialogs' pattern strings and the extension lists that go with them. Readable
 * formats are found at run time: queryReadableExtensions loads the plug-ins into the shared osgDB
 * registry, merges what their readers announce and filters it through sceneExtensions. Writable
 * formats come from a fixed table, which both save functions walk, so their results match entry by
 * entry.
 */
#include "SceneFormats.h"

#include <algorithm>
#include <cctype>
#include <osgDB/FileNameUtils>
#include <osgDB/FileUtils>
#include <osgDB/PluginQuery>
#include <osgDB/Registry>
#include <set>

using namespace FX;

namespace SceneFormats {

namespace {

// The extension includes the dot, unlike the keys of Descriptions, so savePatternList puts only a
// star before it.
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

bool mentionsPseudo(std::string description) {
  // The description is a copy, so it can be lowered in place. The unsigned char parameter keeps
  // tolower from receiving a negative value, which is undefined.
  std::transform(description.begin(), description.end(), description.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return description.find("pseudo") != std::string::npos;
}

// Accepts a name such as osgdb_obj.so; serializer and deprecated libraries share that prefix and
// need their own tests to be left out.
bool isPluginFile(const std::string& name) {
  return name.compare(0, 6, "osgdb_") == 0 && osgDB::getFileExtension(name) == "so" &&
         name.find("serializers_") == std::string::npos && name.find("deprecated_") == std::string::npos;
}

// The library's own listing finds nothing when its plug-in folder is
// itself on the library path (as Debian installs it), so the folders of
// that path are read as well.
std::set<std::string> pluginFiles() {
  const osgDB::FileNameList listed = osgDB::listAllAvailablePlugins();
  // The set merges equal paths only: one plug-in reached under two spellings of its folder stays
  // in twice.
  std::set<std::string> files(listed.begin(), listed.end());
  for (const std::string& directory : osgDB::Registry::instance()->getLibraryFilePathList())
    for (const std::string& name : osgDB::getDirectoryContents(directory))
      if (isPluginFile(name)) files.insert(osgDB::concatPaths(directory, name));
  return files;
}

}

std::vector<std::string> sceneExtensions(const Descriptions& readable) {
  std::vector<std::string> extensions;
  for (const Descriptions::value_type& entry : readable)
    if (entry.first != "*" && !mentionsPseudo(entry.second)) extensions.push_back(entry.first);
  return extensions;
}

std::vector<std::string> queryReadableExtensions() {
  osgDB::Registry* registry = osgDB::Registry::instance();
  // Loading comes before the walk below, because a plug-in's readers enter the registry's list
  // when its library is loaded.
  for (const std::string& file : pluginFiles()) registry->loadLibrary(file);
  Descriptions readable;
  for (const osg::ref_ptr<osgDB::ReaderWriter>& readerWriter : registry->getReaderWriterList()) {
    if (!(readerWriter->supportedFeatures() & osgDB::ReaderWriter::FEATURE_READ_NODE)) continue;
    const Descriptions& extensions = readerWriter->supportedExtensions();
    // insert keeps the entry already there, so when several readers announce one extension, the
    // first description decides whether sceneExtensions drops it.
    readable.insert(extensions.begin(), extensions.end());
  }
  return sceneExtensions(readable);
}

// Given osg and obj, the first line reads "All Scene Files (*.osg|*.obj)"; given nothing, that
// line is left out.
FXString openPatternList(const std::vector<std::string>& extensions) {
  const FXString patterns("OSG Files (*.osg|*.osga)\nAll Files (*)");
  if (extensions.empty()) return patterns;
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
