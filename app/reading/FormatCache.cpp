/*
 * Keeps a scan's extensions as text: the plug-in lines, a mark, then one extension per line.
 * pluginsNow() builds the lines, write() puts them ahead of the extensions, and read() accepts the
 * file only if it begins with the same lines and mark. The comparison is of plain text, so a
 * changed size, time or order is a miss.
 */
#include "reading/FormatCache.h"

#include "reading/ReadableFormats.h"
#include "reading/UserFiles.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the plug-in lines, so that a shorter list can't pass as the start of a longer one: with
// the second of two plug-ins gone, the mark meets that plug-in's line and the comparison fails.
const char* const EXTENSIONS_MARK = "--\n";

}

FormatCache::FormatCache(const std::string& file) : file(file) {}

std::string FormatCache::defaultFile() {
  return UserFiles::editorFolder("XDG_CACHE_HOME", ".cache") + "/readable-formats";
}

std::string FormatCache::pluginsNow() {
  std::ostringstream lines;
  for (const std::string& plugin : ReadableFormats::pluginFiles()) {
    struct stat status;
    if (stat(plugin.c_str(), &status) != 0) continue;
    lines << plugin << ' ' << status.st_size << ' ' << status.st_mtim.tv_sec << '.' << status.st_mtim.tv_nsec << '\n';
  }
  return lines.str();
}

bool FormatCache::read(const std::string& plugins, std::vector<std::string>& extensions) const {
  if (file.empty()) return false;
  std::ifstream input(file);
  std::stringstream whole;
  whole << input.rdbuf();
  const std::string text = whole.str();
  const std::string head = plugins + EXTENSIONS_MARK;
  if (!input || text.compare(0, head.size(), head) != 0) return false;
  std::vector<std::string> kept;
  std::istringstream listed(text.substr(head.size()));
  for (std::string line; std::getline(listed, line);)
    if (!line.empty()) kept.push_back(line);
  if (kept.empty()) return false;
  // Assigned only on success; a miss leaves the caller's list as it was.
  extensions = kept;
  return true;
}

// Each editor writes its own partial file, so that two editors starting at
// once never rename half a list over the cache.
void FormatCache::write(const std::string& plugins, const std::vector<std::string>& extensions) const {
  if (file.empty() || extensions.empty() || !UserFiles::makeDirectories(file.substr(0, file.rfind('/')))) return;
  std::string text = plugins + EXTENSIONS_MARK;
  for (const std::string& extension : extensions) text += extension + '\n';
  UserFiles::writeAtomically(file, text, "." + std::to_string(getpid()) + ".partial");
}
