// SPDX-License-Identifier: MIT
// Build tool: tessarine-icon FOLDER SIZE...: writes the program icon, the
// window's own 32 x 32 glyph, as FOLDER/<size>x<size>/apps/tessarine.png for
// each size, enlarged by whole pixels (no smoothing), as icon themes want it.
#include <QDir>
#include <QImage>
#include <cstdio>

#include "Glyphs.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: tessarine-icon FOLDER SIZE...\n", stderr);
    return 2;
  }
  const QImage glyph = ProgramIconImage();
  if (glyph.isNull()) {
    std::fputs("tessarine-icon: the program icon's glyph cannot be read\n", stderr);
    return 1;
  }
  for (int n = 2; n < argc; ++n) {
    const int size = QString::fromLocal8Bit(argv[n]).toInt();
    if (size < glyph.width() || size % glyph.width() != 0) {
      std::fprintf(stderr, "tessarine-icon: %s is no whole multiple of %d\n", argv[n], glyph.width());
      return 2;
    }
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
    const QString file = folder + QStringLiteral("/tessarine.png");
    if (!QDir().mkpath(folder) || !glyph.scaled(size, size, Qt::KeepAspectRatio, Qt::FastTransformation).save(file, "PNG")) {
      std::fprintf(stderr, "tessarine-icon: cannot write %s\n", file.toLocal8Bit().constData());
      return 1;
    }
  }
  return 0;
}
