#ifndef DESKTOPRECENTFILES_H
#define DESKTOPRECENTFILES_H

#include <chrono>
#include <string>

/// The desktop's list of recently used files, which the file choosers of
/// every application read: "recently-used.xbel" in the user's data folder,
/// an XML bookmark file with one entry per file, naming the applications
/// that used it.
namespace DesktopRecentFiles {

/// The list's file: in the folder that XDG_DATA_HOME names when it is an
/// absolute path, else in ~/.local/share.
std::string listFile();

/// Records that this editor used the file at an absolute path: a new entry,
/// or the existing one with its times and this editor's count brought up to
/// date. Every other byte of the list stays as it was, and the list is
/// written whole or not at all. A list that is no well-formed bookmark file
/// is left alone, and so is the file when it cannot be read or written:
/// false then, with nothing changed.
bool add(const std::string& list, const std::string& path, std::chrono::system_clock::time_point now);

/// The MIME type of a scene file, by its extension, as the editor's MIME
/// description names them; "application/octet-stream" for others.
std::string mimeTypeOf(const std::string& path);

/// The file:// URI of an absolute path, every byte other than letters,
/// digits, "-._~" and "/" percent-encoded.
std::string fileUri(const std::string& path);

/// The path a file:// URI names (also "file://localhost/..."), or "" when
/// it names no local file.
std::string pathOfUri(const std::string& uri);

}

#endif
