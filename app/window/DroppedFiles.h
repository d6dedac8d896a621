#ifndef DROPPEDFILES_H
#define DROPPEDFILES_H

#include <string>
#include <vector>

/// The files of a drop from another application: the desktop's file
/// managers drag a list of URIs, one a line (the text/uri-list type).
struct DroppedFiles {
  /// The local paths that the list names, in its order: file URIs whose
  /// host is empty, "localhost" or hostName, with their escapes decoded.
  /// Comment lines, URIs of other schemes or hosts, relative paths and
  /// malformed escapes name no file and are left out.
  static std::vector<std::string> inUriList(const std::string& list, const std::string& hostName);
};

#endif
