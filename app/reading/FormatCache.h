#ifndef FORMATCACHE_H
#define FORMATCACHE_H

#include <string>
#include <vector>

/// The extensions a format scan found, kept in a file for the next start of
/// the editor together with what the plug-in folder held when they were
/// found: name, size and time of each plug-in file. A list is taken again
/// only while the plug-ins are the same, so that installing or removing one
/// makes the editor scan anew.
class FormatCache {
  std::string file;  // where the list is kept
public:
  /// A cache in the given file; an empty name keeps nothing.
  explicit FormatCache(const std::string& file);

  /// The file in the user's cache folder ($XDG_CACHE_HOME, else ~/.cache).
  static std::string defaultFile();

  /// What describes the installed plug-ins: one line per plug-in file.
  static std::string pluginsNow();

  /// The kept extensions, when the file holds a list found with these
  /// plug-ins.
  bool read(const std::string& plugins, std::vector<std::string>& extensions) const;

  /// Keeps the extensions found with these plug-ins; a failure to write only
  /// means the next start scans again.
  void write(const std::string& plugins, const std::vector<std::string>& extensions) const;
};

#endif
