/*
 * Resolves, creates and removes folders, replaces text files by rename and reads process start
 * times from /proc. The functions share no state of their own. Folders must exist before
 * writeAtomically, which creates none; removeTree reports no failure.
 */
#include "reading/UserFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ftw.h>
#include <sstream>
#include <sys/stat.h>

namespace {

int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
  return std::remove(path);
}

}

namespace UserFiles {

std::string editorFolder(const char* variable, const char* belowHome) {
  const char* base = std::getenv(variable);
  const char* home = std::getenv("HOME");
  // An unset, empty or relative value falls back to HOME; with HOME unset too, ".cache" gives
  // "/.cache".
  const std::string folder = base && *base == '/' ? base : std::string(home ? home : "") + "/" + belowHome;
  return folder + "/scene-graph-editor";
}

bool makeDirectories(const std::string& directory) {
  const std::string path = directory + "/";
  // For "/a/b" this makes "/a", then "/a/b"; mkdir failing on existing folders is ignored, as the
  // stat below decides.
  for (std::string::size_type slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    mkdir(path.substr(0, slash).c_str(), 0700);
  struct stat status;
  return stat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

void removeTree(const std::string& path) {
  // Contents go before their folder, which must be empty to be removed; symbolic links are
  // removed, not followed.
  nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

bool writeAtomically(const std::string& path, const std::string& text, const std::string& partialSuffix) {
  const std::string partial = path + partialSuffix;
  FILE* file = std::fopen(partial.c_str(), "w");
  if (!file) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose comes first so that the file is closed even after a short write, and its flush errors
  // count.
  if (std::fclose(file) != 0 || !written || std::rename(partial.c_str(), path.c_str()) != 0) {
    // The cleanup may overwrite errno.
    const int error = errno;
    std::remove(partial.c_str());
    errno = error;
    return false;
  }
  return true;
}

std::string processStart(const std::string& pid) {
  std::ifstream in("/proc/" + pid + "/stat");
  std::string line;
  std::getline(in, line);
  // The command name, in parentheses, may hold blanks; fields follow it.
  const std::string::size_type close = line.rfind(')');
  if (close == std::string::npos) return std::string();
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  // Counting starts at 3 because the id and name are fields 1 and 2.
  for (int i = 3; i <= 22 && fields >> field; ++i)
    if (i == 22) return field;
  return std::string();
}

}
