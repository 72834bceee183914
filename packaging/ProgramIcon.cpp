// SPDX-License-Identifier: MIT
// Build tool: tessarine-icon FOLDER SIZE...: writes the program icon, the
// window's own 32 x 32 glyph, as FOLDER/<size>x<size>/apps/tessarine.png for
// each size, enlarged by whole pixels (no smoothing), as icon themes want it.
// A size that is no whole multiple of the glyph (48) gets the largest whole
// enlargement that fits, centred on a transparent square. The size
// "scalable" writes FOLDER/scalable/apps/tessarine.svg: the glyph's pixels as
// squares, one rectangle per run of one colour in a row.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "Glyphs.h"

namespace {

QString Svg(const QImage& glyph) {
  QString svg = QStringLiteral(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\" "
                    "shape-rendering=\"crispEdges\">\n")
                    .arg(glyph.width())
                    .arg(glyph.height());
  for (int y = 0; y < glyph.height(); ++y) {
    for (int x = 0; x < glyph.width();) {
      const QRgb colour = glyph.pixel(x, y);
      int end = x + 1;
      while (end < glyph.width() && glyph.pixel(end, y) == colour) ++end;
      if (qAlpha(colour) != 0)
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"1\" fill=\"%4\"/>\n")
                   .arg(x)
                   .arg(y)
                   .arg(end - x)
                   .arg(QColor(colour).name());
      x = end;
    }
  }
  return svg + QStringLiteral("</svg>\n");
}

bool WriteSvg(const QImage& glyph, const QString& folder) {
  QFile file(folder + QStringLiteral("/tessarine.svg"));
  return QDir().mkpath(folder) && file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         file.write(Svg(glyph).toUtf8()) >= 0 && file.flush();
}

QImage Enlarged(const QImage& glyph, int size) {
  const int factor = size / glyph.width();
  const QImage scaled = glyph.scaled(glyph.width() * factor, glyph.height() * factor, Qt::KeepAspectRatio,
                                     Qt::FastTransformation);
  if (scaled.width() == size) return scaled;
  QImage square(size, size, QImage::Format_ARGB32);
  square.fill(Qt::transparent);
  QPainter painter(&square);
  painter.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
  return square;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: tessarine-icon FOLDER SIZE...\n", stderr);
    return 2;
  }
  const QImage glyph = ProgramIconImage().convertToFormat(QImage::Format_ARGB32);
  if (glyph.isNull()) {
    std::fputs("tessarine-icon: the program icon's glyph cannot be read\n", stderr);
    return 1;
  }
  const QString top = QString::fromLocal8Bit(argv[1]);
  for (int n = 2; n < argc; ++n) {
    const QString argument = QString::fromLocal8Bit(argv[n]);
    if (argument == QStringLiteral("scalable")) {
      if (!WriteSvg(glyph, top + QStringLiteral("/scalable/apps"))) {
        std::fprintf(stderr, "tessarine-icon: cannot write %s/scalable/apps/tessarine.svg\n", argv[1]);
        return 1;
      }
      continue;
    }
    const int size = argument.toInt();
    if (size < glyph.width()) {
      std::fprintf(stderr, "tessarine-icon: %s is smaller than the glyph's %d pixels\n", argv[n], glyph.width());
      return 2;
    }
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(top).arg(size);
    const QString file = folder + QStringLiteral("/tessarine.png");
    if (!QDir().mkpath(folder) || !Enlarged(glyph, size).save(file, "PNG")) {
      std::fprintf(stderr, "tessarine-icon: cannot write %s\n", file.toLocal8Bit().constData());
      return 1;
    }
  }
  return 0;
}
