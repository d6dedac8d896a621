/*
 * Turns the text of one field into a whole property value. The number and text functions copy the
 * present value, replace one element and pass the copy to enterPropertyValue, where refusalOf
 * decides; the caller's value stays untouched.
 */
#include "panels/PropertyEntry.h"
#include "panels/NumberEntry.h"
#include "document/NumberFormat.h"

#include <cstdio>

namespace {

PropertyEntry refused(const std::string& refusal) {
  return PropertyEntry{false, PropertyValue(), refusal};
}

}

PropertyEntry enterPropertyValue(const ObjectProperty& property, const PropertyValue& value) {
  // An empty refusal means that the property's rules accept the value.
  const std::string refusal = refusalOf(property, value);
  if (!refusal.empty()) return refused(refusal);
  return PropertyEntry{true, value, ""};
}

PropertyEntry enterPropertyNumber(const ObjectProperty& property, const PropertyValue& now, unsigned int index,
                                  const std::string& text) {
  // The index counts from 0, the message from 1: index 2 of a two-number value gives "has no
  // number 3".
  if (index >= now.numbers.size()) return refused(property.name + " has no number " + std::to_string(index + 1));
  const NumberEntry number = enterNumber(text);
  if (!number.accepted) return refused(number.refusal);
  PropertyValue value = now;
  value.numbers[index] = number.value;
  return enterPropertyValue(property, value);
}

PropertyEntry enterPropertyText(const ObjectProperty& property, const PropertyValue& now, unsigned int index,
                                const std::string& text) {
  if (index >= now.texts.size()) return refused(property.name + " has no text " + std::to_string(index + 1));
  PropertyValue value = now;
  value.texts[index] = text;
  return enterPropertyValue(property, value);
}

std::string propertyNumberText(const ObjectProperty& property, double number) {
  if (!property.whole) return formatNumber(number).text();
  char text[32];
  // No decimals and no exponent: 1e6 shows as 1000000.
  std::snprintf(text, sizeof text, "%.0f", number);
  return text;
}
