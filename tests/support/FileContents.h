#ifndef TESTS_FILECONTENTS_H
#define TESTS_FILECONTENTS_H

#include <fstream>
#include <sstream>
#include <string>

/// Every byte of a file ("" when it cannot be read).
inline std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

/// Make the file hold exactly these bytes.
inline void putFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

#endif
