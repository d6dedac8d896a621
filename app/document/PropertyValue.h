#ifndef PROPERTYVALUE_H
#define PROPERTYVALUE_H

#include <string>
#include <vector>

/// The value of one property of a scene object, whatever its type: the
/// numbers of a flag (0 or 1), a whole or real number, an enumeration, a
/// vector's components or a list of ranges (a start and an end each); the
/// texts of a string or a list of file names. The numbers are kept in
/// double precision, which holds every value of the types they come from.
struct PropertyValue {
  std::vector<double>      numbers;
  std::vector<std::string> texts;

  bool operator==(const PropertyValue& other) const { return numbers == other.numbers && texts == other.texts; }
  bool operator!=(const PropertyValue& other) const { return !(*this == other); }
};

#endif
