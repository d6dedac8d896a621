#ifndef USERFILES_H
#define USERFILES_H

#include <string>

/// The editor's own files in the user's folders: where they go, and how
/// they are written so that no reader ever sees half of one.
namespace UserFiles {

/// The editor's folder below a base folder of the user: the one the
/// environment variable names when it is an absolute path, else the one
/// below the home folder (for instance "XDG_CACHE_HOME" and ".cache").
std::string editorFolder(const char* variable, const char* belowHome);

/// Makes the directory and those above it; whether it is there then.
bool makeDirectories(const std::string& directory);

/// Removes a file, or a folder with everything in it.
void removeTree(const std::string& path);

/// Writes a small text file whole or not at all, through a partial file
/// named path + partialSuffix that is renamed over it. errno says why it
/// failed.
bool writeAtomically(const std::string& path, const std::string& text, const std::string& partialSuffix = ".partial");

/// When the process of that id started, in clock ticks after boot, or ""
/// when there is no such process. Together with its id it names one
/// process for good: an id may be given again to a later process.
std::string processStart(const std::string& pid);

}

#endif
