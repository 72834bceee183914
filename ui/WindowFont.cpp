// SPDX-License-Identifier: MIT
#include "WindowFont.h"

#include <QFontDatabase>

namespace {

// Picks the design font where it is installed, otherwise a narrowed system font of the same size.
constexpr int WindowFontPoints = 8;

}  // namespace

QFont WindowFont() {
  const QString designFamily = QStringLiteral("MS Sans Serif");
  // Checked first, because QFont would silently substitute another family.
  if (QFontDatabase::hasFamily(designFamily)) return QFont(designFamily, WindowFontPoints);
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPointSize(WindowFontPoints);
  font.setStretch(QFont::SemiCondensed);
  return font;
}
