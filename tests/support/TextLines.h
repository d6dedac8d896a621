#ifndef TESTS_TEXTLINES_H
#define TESTS_TEXTLINES_H

#include <string>
#include <vector>

/// The lines as one text, each ending in a newline: a failure shows a list
/// of lines one to a row.
inline std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

/// Whether the text holds the part.
inline bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

#endif
