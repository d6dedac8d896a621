#ifndef SCENEFORMATS_H
#define SCENEFORMATS_H

#include <fx.h>
#include <map>
#include <string>
#include <vector>

/// The scene file formats that the file dialogs offer.
namespace SceneFormats {

/// An extension (without the dot) mapped to the description its reader
/// plug-in gives, as osgDB::ReaderWriter::supportedExtensions lists them.
typedef std::map<std::string, std::string> Descriptions;

/// The extensions of real scene files among those that readers announce,
/// sorted: the catch-all "*" and the pseudo-loaders (".rot", ".scale", whose
/// extension is appended to another file's name) are left out.
std::vector<std::string> sceneExtensions(const Descriptions& readable);

/// The Open dialog's patterns: "All Scene Files" with every given
/// extension, first so that the dialog starts with it, then "OSG Files
/// (*.osg|*.osga)" and "All Files (*)".
FX::FXString openPatternList(const std::vector<std::string>& extensions);

/// The extensions that the installed plug-ins read scenes from. It loads
/// every plug-in into this process's registry to ask it, which takes a
/// second or two (see FormatScan).
std::vector<std::string> queryReadableExtensions();

/// The Save As dialog's patterns: one entry per format that the library
/// writes a whole scene to, ".osg" first.
FX::FXString savePatternList();

/// The extensions of savePatternList, in its order, with the dot.
std::vector<std::string> writableExtensions();

}

#endif
