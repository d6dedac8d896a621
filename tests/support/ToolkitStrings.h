#ifndef TESTS_TOOLKITSTRINGS_H
#define TESTS_TOOLKITSTRINGS_H

#include <fx.h>
#include <ostream>

namespace FX {
// Lets test failures show toolkit strings as text.
inline void PrintTo(const FXString& text, std::ostream* out) {
  *out << '"' << text.text() << '"';
}
}

#endif
