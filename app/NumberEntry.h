#ifndef NUMBERENTRY_H
#define NUMBERENTRY_H

#include <string>

/// A number typed into a field or a cell: the value it gives, or the status
/// text that refuses it.
struct NumberEntry {
  bool        accepted;
  double      value;     // in double precision, when accepted
  std::string refusal;   // "Not a number: abc", when refused
};

/// Accept the text when it is one number that is finite in single precision
/// (the rule of the number format's reader), else refuse it by quoting it.
NumberEntry enterNumber(const std::string& text);

#endif
