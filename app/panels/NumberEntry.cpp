#include "panels/NumberEntry.h"
#include "document/NumberFormat.h"

#include <cstdlib>

NumberEntry enterNumber(const std::string& text) {
  float single = 0.0f;
  if (!readNumber(text.c_str(), single)) return NumberEntry{false, 0.0, "Not a number: " + text};
  // Accepted by the reader's rule, the text is kept to double precision, as
  // transforms store their values.
  return NumberEntry{true, std::strtod(text.c_str(), NULL), ""};
}
