// SPDX-License-Identifier: MIT
#include "ChartOutput.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "ChartScene.h"
#include "ResultFiles.h"

namespace {

// Writes a scene to a PNG or SVG file. WriteChart picks the format from the name, draws the whole
// picture into a byte buffer and only then hands the bytes to WriteOutputFile, so a failed drawing
// or encoding touches no file. Each failure found here goes through Fail, which throws
// ChartOutputError with the file's name in front.
[[noreturn]] void Fail(const QString& FileName, const QString& Reason) {
  throw ChartOutputError(
      QStringLiteral("%1: cannot write the chart: %2").arg(FileName, Reason).toStdString());
}

// Source and target are the same rectangle, so one scene unit is one pixel. The painter ends with
// this function, which completes the SVG in its buffer and frees the image for saving.
void Draw(QGraphicsScene& Scene, const QSizeF& Size, QPaintDevice& Device) {
  QPainter painter(&Device);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QRectF area(QPointF(0, 0), Size);
  Scene.render(&painter, area, area);
}

}  // namespace

QString ChartFormatOf(const QString& FileName) {
  const QString suffix = QFileInfo(FileName).suffix().toLower();
  return suffix == QLatin1String("png") || suffix == QLatin1String("svg") ? suffix : QString();
}

void WriteChart(ChartScene& Scene, const QString& FileName) { WriteChart(Scene.Scene(), Scene.Size(), FileName); }

void WriteChart(QGraphicsScene& Scene, const QSizeF& Size, const QString& FileName) {
  const QString format = ChartFormatOf(FileName);
  if (format.isEmpty()) Fail(FileName, QStringLiteral("the name ends neither in .png nor in .svg"));
  // Drawn in memory, then written as the result files are: a FIFO or a
  // device in the name's place is refused, and the system gives the reason.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const QSize size = Size.toSize();
  if (format == QLatin1String("png")) {
    QImage image(size, QImage::Format_ARGB32);
    if (image.isNull()) Fail(FileName, QStringLiteral("a picture of %1 x %2 pixels is too large").arg(size.width()).arg(size.height()));
    // A new QImage has undefined pixels, and the scene need not cover them all.
    image.fill(Qt::white);
    Draw(Scene, Size, image);
    if (!image.save(&buffer, "PNG")) Fail(FileName, QStringLiteral("the PNG could not be encoded"));
  } else {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QStringLiteral("Benchmark results"));
    Draw(Scene, Size, svg);
  }
  try {
    WriteOutputFile(FileName, bytes);
  } catch (const FileError& error) {
    // Rethrown as ChartOutputError, so that callers have one type to catch.
    Fail(FileName, error.Reason());
  }
}
