#ifndef SCENEFORMATS_H
#define SCENEFORMATS_H

#include <fx.h>
#include <string>
#include <vector>

/// The scene file formats that the file dialogs offer.
namespace SceneFormats {

/// The Open dialog's patterns: "All Scene Files" with every given
/// extension (see ReadableFormats), first so that the dialog starts with it, then "OSG Files
/// (*.osg|*.osga)" and "All Files (*)".
FX::FXString openPatternList(const std::vector<std::string>& extensions);

/// The Save As dialog's patterns: one entry per format that the library
/// writes a whole scene to, ".osg" first.
FX::FXString savePatternList();

/// The extensions of savePatternList, in its order, with the dot.
std::vector<std::string> writableExtensions();

}

#endif
