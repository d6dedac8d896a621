#ifndef PROPERTYENTRY_H
#define PROPERTYENTRY_H

#include <string>

#include "document/ObjectProperty.h"

/// What one field of the inspector gives its property: the whole value with
/// the field's part replaced, or the status text that refuses it.
struct PropertyEntry {
  bool          accepted;
  PropertyValue value;     // when accepted
  std::string   refusal;   // "Not a number: abc", "A range starts at 0 or beyond: -1", when refused
};

/// The property's value now with its number at index typed as text: the
/// fields' rules (one number, finite in single precision) and then the
/// property's own (whole, within its type, a range's order).
PropertyEntry enterPropertyNumber(const ObjectProperty& property, const PropertyValue& now, unsigned int index,
                                  const std::string& text);

/// The property's value now with its text at index (a string, a file name)
/// typed as text.
PropertyEntry enterPropertyText(const ObjectProperty& property, const PropertyValue& now, unsigned int index,
                                const std::string& text);

/// The property's value now with a whole value given (a flag, a choice, a
/// colour), checked by the property's rules.
PropertyEntry enterPropertyValue(const ObjectProperty& property, const PropertyValue& value);

/// A number of the property as its field shows it: a whole number in full,
/// others in the panels' number format.
std::string propertyNumberText(const ObjectProperty& property, double number);

#endif
