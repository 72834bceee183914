// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

// The contrast ratio of two colours as WCAG 2 defines it: from 1 (the same
// luminance) to 21 (black and white).
double ContrastRatio(const QColor& First, const QColor& Second);

// A text colour that reads on Background: Preferred when its contrast is at
// least 4.5:1 (WCAG AA for body text), otherwise black or white, whichever
// contrasts more (at least 4.58:1 on any background).
QColor ReadableTextOn(const QColor& Background, const QColor& Preferred);
