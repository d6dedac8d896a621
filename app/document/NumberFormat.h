#ifndef NUMBERFORMAT_H
#define NUMBERFORMAT_H

#include <fx.h>

/// A number as the panels show it: at most six significant digits, no
/// trailing zeros, exponent form ("1.23457E+06") for very large or small values.
FX::FXString formatNumber(double value);

/// Read a typed number as the standard string-to-double conversion does
/// (blanks around it allowed); false unless the whole text is one number
/// that is finite in single precision.
bool readNumber(const char* text, float& value);

#endif
