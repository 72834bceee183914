// SPDX-License-Identifier: MIT
#include "NumberText.h"

#include <QLocale>

namespace {

// Converts between text and numbers by the system's locale, with one locale setup shared by
// reading and writing.
QLocale UserLocale() {
  QLocale locale = QLocale::system();
  // Rejecting group separators makes "1,000" an error, not 1000, where the comma groups digits.
  locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  return locale;
}

}  // namespace

ConversionError::ConversionError(const QString& Text)
    : std::runtime_error(('\'' + Text + QStringLiteral("' is not a valid floating point value"))
                             .toStdString()) {}

bool TryTextToFloat(const QString& Text, double& Value) {
  bool converted = false;
  const double value = UserLocale().toDouble(Text, &converted);
  // On failure the caller's value stays untouched.
  if (converted) Value = value;
  return converted;
}

double TextToFloat(const QString& Text) {
  double value = 0;
  if (!TryTextToFloat(Text, value)) throw ConversionError(Text);
  return value;
}

QString FixedPointText(double Value, int Decimals) {
  return UserLocale().toString(Value, 'f', Decimals);
}
