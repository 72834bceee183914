#include "ChartOutput.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "ChartScene.h"

namespace {

[[noreturn]] void Fail(const QString& FileName, const QString& Reason) {
  throw ChartOutputError(
      QStringLiteral("%1: cannot write the chart: %2").arg(FileName, Reason).toStdString());
}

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
  QSaveFile file(FileName);
  if (!file.open(QIODevice::WriteOnly)) Fail(FileName, file.errorString());

  const QSize size = Size.toSize();
  if (format == QLatin1String("png")) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    Draw(Scene, Size, image);
    if (!image.save(&file, "PNG")) Fail(FileName, file.errorString());
  } else {
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QStringLiteral("Benchmark results"));
    Draw(Scene, Size, svg);
    if (file.error() != QFileDevice::NoError) Fail(FileName, file.errorString());
  }
  if (!file.commit()) Fail(FileName, file.errorString());
}
