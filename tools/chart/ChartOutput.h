// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <stdexcept>

class ChartScene;
class QGraphicsScene;
class QSizeF;

// A chart file that could not be written.
class ChartOutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The picture format of an output name: "png" or "svg" by its extension, in
// either case; empty for any other name.
QString ChartFormatOf(const QString& FileName);

// Draws Scene into FileName, PNG or SVG by the name's extension. The file is
// written as the result files are (WriteOutputFile): through a temporary
// file, so a failed write leaves an earlier file whole, and never over what
// is no regular file. Throws ChartOutputError.
void WriteChart(ChartScene& Scene, const QString& FileName);
// The same for any scene, drawn from its origin to Size.
void WriteChart(QGraphicsScene& Scene, const QSizeF& Size, const QString& FileName);
