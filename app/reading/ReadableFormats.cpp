/*
 * Works out which file extensions can be opened as scenes, in two ways. The full query loads the
 * files that pluginFiles() finds, then filters what the registry's readers announce; the quick one
 * only matches plug-in file names against a fixed table and loads nothing. Ordered sets and maps
 * keep both results sorted and free of duplicates. The registry is shared by the whole process, so
 * the full query changes the process that runs it.
 */
#include "reading/ReadableFormats.h"

#include <algorithm>
#include <cctype>
#include <osgDB/FileNameUtils>
#include <osgDB/FileUtils>
#include <osgDB/PluginQuery>
#include <osgDB/Registry>
#include <set>

namespace ReadableFormats {

namespace {

bool mentionsPseudo(std::string description) {
  // Taken as unsigned char because tolower is undefined for negative values, which a plain char
  // beyond ASCII may have.
  std::transform(description.begin(), description.end(), description.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return description.find("pseudo") != std::string::npos;
}

bool isPluginFile(const std::string& name) {
  return name.compare(0, 6, "osgdb_") == 0 && osgDB::getFileExtension(name) == "so" &&
         name.find("serializers_") == std::string::npos && name.find("deprecated_") == std::string::npos;
}

// The scene formats that users open most, by the plug-in that reads them.
const struct {
  const char* plugin;
  // Unused places are null, which commonSceneExtensions() skips; a fifth extension needs a larger
  // array.
  const char* extensions[4];
} COMMON_SCENE_FORMATS[] = {
    {"osg", {"osg", "osgb", "osgt", "osgx"}}, {"ive", {"ive"}}, {"osga", {"osga"}}, {"obj", {"obj"}},
    {"3ds", {"3ds"}}, {"ac", {"ac"}}, {"dae", {"dae"}}, {"openflight", {"flt"}}, {"lwo", {"lwo"}},
    {"ply", {"ply"}}, {"stl", {"stl"}}, {"x", {"x"}}, {"dxf", {"dxf"}},
};

std::string pluginName(const std::string& file) {
  // Drops the six characters of "osgdb_": "/usr/lib/osgdb_obj.so" gives "obj". A name shorter than
  // six would make substr throw.
  return osgDB::getNameLessExtension(osgDB::getSimpleFileName(file)).substr(6);
}

}

// The library's own listing finds nothing when its plug-in folder is
// itself on the library path (as Debian installs it), so the folders of
// that path are read as well.
std::vector<std::string> pluginFiles() {
  const osgDB::FileNameList listed = osgDB::listAllAvailablePlugins();
  // A path found both ways is kept once, but only if spelt the same.
  std::set<std::string> files(listed.begin(), listed.end());
  for (const std::string& directory : osgDB::Registry::instance()->getLibraryFilePathList())
    for (const std::string& name : osgDB::getDirectoryContents(directory))
      if (isPluginFile(name)) files.insert(osgDB::concatPaths(directory, name));
  return std::vector<std::string>(files.begin(), files.end());
}

std::vector<std::string> commonSceneExtensions(const std::vector<std::string>& plugins) {
  std::set<std::string> installed;
  for (const std::string& file : plugins) installed.insert(pluginName(file));
  std::set<std::string> extensions;
  for (const auto& format : COMMON_SCENE_FORMATS)
    if (installed.count(format.plugin))
      for (const char* extension : format.extensions)
        if (extension) extensions.insert(extension);
  return std::vector<std::string>(extensions.begin(), extensions.end());
}

std::vector<std::string> sceneExtensions(const Descriptions& readable) {
  std::vector<std::string> extensions;
  // The map is walked in key order, so the result needs no sorting.
  for (const Descriptions::value_type& entry : readable)
    if (entry.first != "*" && !mentionsPseudo(entry.second)) extensions.push_back(entry.first);
  return extensions;
}

std::vector<std::string> queryReadableExtensions() {
  osgDB::Registry* registry = osgDB::Registry::instance();
  for (const std::string& file : pluginFiles()) registry->loadLibrary(file);
  Descriptions readable;
  for (const osg::ref_ptr<osgDB::ReaderWriter>& readerWriter : registry->getReaderWriterList()) {
    if (!(readerWriter->supportedFeatures() & osgDB::ReaderWriter::FEATURE_READ_NODE)) continue;
    const Descriptions& extensions = readerWriter->supportedExtensions();
    // insert keeps an existing entry: when two readers announce one extension, the first one's
    // description decides whether it counts as pseudo.
    readable.insert(extensions.begin(), extensions.end());
  }
  return sceneExtensions(readable);
}

}
