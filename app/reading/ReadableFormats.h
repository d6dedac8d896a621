#ifndef READABLEFORMATS_H
#define READABLEFORMATS_H

#include <map>
#include <string>
#include <vector>

/// The scene file formats that the installed reader plug-ins take.
namespace ReadableFormats {

/// An extension (without the dot) mapped to the description its reader
/// plug-in gives, as osgDB::ReaderWriter::supportedExtensions lists them.
typedef std::map<std::string, std::string> Descriptions;

/// The extensions of real scene files among those that readers announce,
/// sorted: the catch-all "*" and the pseudo-loaders (".rot", ".scale", whose
/// extension is appended to another file's name) are left out.
std::vector<std::string> sceneExtensions(const Descriptions& readable);

/// The installed reader plug-ins' files, sorted.
std::vector<std::string> pluginFiles();

/// The extensions of the common scene formats whose plug-in is among the
/// files: what a scan would find of them, known at once, for a dialog that
/// cannot wait for the scan.
std::vector<std::string> commonSceneExtensions(const std::vector<std::string>& plugins);

/// The extensions that the installed plug-ins read scenes from. It loads
/// every plug-in into this process's registry to ask it, which takes a
/// second or two (see FormatScan).
std::vector<std::string> queryReadableExtensions();

}

#endif
