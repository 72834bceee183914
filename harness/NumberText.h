// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <stdexcept>

// The error of text that is not a number, with the platform's wording:
// "'Passed' is not a valid floating point value".
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(const QString& Text);
};

// Text as a floating-point number, read with the decimal separator of the
// user's locale; leading and trailing blanks are allowed, group separators
// are not. TryTextToFloat returns false for text that does not convert;
// TextToFloat throws ConversionError.
bool TryTextToFloat(const QString& Text, double& Value);
double TextToFloat(const QString& Text);

// Value as fixed-point text with Decimals digits after the user's decimal
// separator and no group separators ("3.9", or "3,9" in a German locale).
QString FixedPointText(double Value, int Decimals);
