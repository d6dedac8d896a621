/*
 * Turns a dropped URI list into local paths. inUriList cuts the list into lines, localPathOf takes
 * scheme and host off a line, and unescape decodes the rest. A line refused on the way adds no
 * path, and reading goes on with the next.
 */
#include "window/DroppedFiles.h"

#include <cctype>
#include <sstream>

namespace {

const std::string FILE_SCHEME = "file:";

int hexValue(char digit) {
  if (std::isdigit(static_cast<unsigned char>(digit))) return digit - '0';
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(digit)));
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// A path may hold any byte but the one that ends C strings.
bool unescape(const std::string& escaped, std::string& path) {
  path.clear();
  for (size_t k = 0; k < escaped.size(); ++k) {
    if (escaped[k] != '%') {
      path += escaped[k];
      continue;
    }
    // Both digits must lie inside the string: a URI ending in "%4" leaves high at -1, so the
    // second digit is not looked at. "%2F" gives 2 and 15, hence 2 * 16 + 15 = 47, a slash.
    const int high = k + 2 < escaped.size() ? hexValue(escaped[k + 1]) : -1;
    const int low = high >= 0 ? hexValue(escaped[k + 2]) : -1;
    if (low < 0 || (high == 0 && low == 0)) return false;
    path += static_cast<char>(high * 16 + low);
    k += 2;
  }
  return true;
}

// "file:///p" and "file://host/p" name the host, "file:/p" leaves it out.
bool localPathOf(const std::string& uri, const std::string& hostName, std::string& path) {
  if (uri.compare(0, FILE_SCHEME.size(), FILE_SCHEME) != 0) return false;
  std::string rest = uri.substr(FILE_SCHEME.size());
  if (rest.compare(0, 2, "//") == 0) {
    // In "//host/p" the search from 2 skips the leading slashes and finds 6, so the host is 4
    // characters long and "/p" remains.
    const size_t pathStart = rest.find('/', 2);
    if (pathStart == std::string::npos) return false;
    const std::string host = rest.substr(2, pathStart - 2);
    if (!host.empty() && host != "localhost" && host != hostName) return false;
    rest = rest.substr(pathStart);
  }
  return !rest.empty() && rest[0] == '/' && unescape(rest, path);
}

}

std::vector<std::string> DroppedFiles::inUriList(const std::string& list, const std::string& hostName) {
  std::vector<std::string> paths;
  std::istringstream lines(list);
  std::string line, path;
  while (std::getline(lines, line)) {
    // getline removes only the newline; the carriage return of a CRLF line end would otherwise
    // become part of the path.
    if (!line.empty() && line[line.size() - 1] == '\r') line.erase(line.size() - 1);
    if (line.empty() || line[0] == '#') continue;
    if (localPathOf(line, hostName, path)) paths.push_back(path);
  }
  return paths;
}
