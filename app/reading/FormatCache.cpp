#include "reading/FormatCache.h"

#include "reading/ReadableFormats.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const EXTENSIONS_MARK = "--\n";

bool makeDirectories(const std::string& path) {
  for (std::string::size_type slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    if (mkdir(path.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST) return false;
  return true;
}

}

FormatCache::FormatCache(const std::string& file) : file(file) {}

std::string FormatCache::defaultFile() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  const std::string base = cache && *cache == '/' ? cache : std::string(home ? home : "") + "/.cache";
  return base + "/scene-graph-editor/readable-formats";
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
  extensions = kept;
  return true;
}

// Written aside and renamed, so that two editors starting at once never
// read half a list.
void FormatCache::write(const std::string& plugins, const std::vector<std::string>& extensions) const {
  if (file.empty() || extensions.empty() || !makeDirectories(file)) return;
  const std::string aside = file + "." + std::to_string(getpid());
  {
    std::ofstream output(aside, std::ios::trunc);
    output << plugins << EXTENSIONS_MARK;
    for (const std::string& extension : extensions) output << extension << '\n';
    if (!output.flush()) {
      output.close();
      std::remove(aside.c_str());
      return;
    }
  }
  if (std::rename(aside.c_str(), file.c_str()) != 0) std::remove(aside.c_str());
}
