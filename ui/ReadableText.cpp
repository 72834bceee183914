// SPDX-License-Identifier: MIT
#include "ReadableText.h"

#include <algorithm>
#include <cmath>

namespace {

// Scores colour pairs by the luminance of their linearised sRGB channels, and falls back to black
// or white when the preferred text colour scores too low.
constexpr double MinimumContrast = 4.5;

double Linear(double Channel) {
  return Channel <= 0.04045 ? Channel / 12.92 : std::pow((Channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& Colour) {
  const QColor rgb = Colour.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

}  // namespace

double ContrastRatio(const QColor& First, const QColor& Second) {
  const double first = RelativeLuminance(First);
  const double second = RelativeLuminance(Second);
  // Dividing the lighter by the darker makes the argument order irrelevant. The 0.05 keeps the
  // divisor above zero for black: with white that gives 1.05 / 0.05 = 21.
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor ReadableTextOn(const QColor& Background, const QColor& Preferred) {
  if (ContrastRatio(Background, Preferred) >= MinimumContrast) return Preferred;
  const QColor black(Qt::black);
  const QColor white(Qt::white);
  return ContrastRatio(Background, black) >= ContrastRatio(Background, white) ? black : white;
}
