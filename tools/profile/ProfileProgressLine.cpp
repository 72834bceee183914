// SPDX-License-Identifier: MIT
#include "ProfileProgressLine.h"

#include "BatchProgress.h"
#include "BatchProgressText.h"

namespace {

// Writes one message per finished point to the stream: a live terminal gets a single line
// rewritten in place, other output a full line only when the caller asks. A live line is left
// without its newline, and lineOpen_ remembers that until End or the destructor supplies it.
constexpr int BarWidth = 20;

QString PointName(const PointFigures& Point) {
  return QStringLiteral("offsets %1, difference %2, length %3")
      .arg(QString::fromStdString(OffsetsName(Point.Offsets)), QString::fromStdString(DifferenceName(Point.Place)))
      .arg(Point.Length);
}

}  // namespace

ProfileProgressLine::ProfileProgressLine(std::FILE* Stream, bool Live)
    : stream_(Stream), live_(Live), started_(std::chrono::steady_clock::now()) {}

ProfileProgressLine::~ProfileProgressLine() { End(); }

void ProfileProgressLine::PointDone(int Done, int Count, const PointFigures& Point, bool Shown) {
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started_);
  QString text;
  if (live_) {
    // The carriage return goes back to the line's start and the closing escape erases to its end,
    // so a shorter text leaves nothing of a longer one behind.
    text = u'\r' +
           ProgressBarText(Done, Count, PointName(Point), QString(), elapsed, BarWidth,
                           BatchProgress::TerminalColumns(stream_)) +
           QStringLiteral("\x1b[K");
    lineOpen_ = true;
  } else if (Shown) {
    text = ProgressText(Done, Count, PointName(Point), QStringLiteral("points done"), elapsed) + u'\n';
  }
  std::fputs(text.toLocal8Bit().constData(), stream_);
  std::fflush(stream_);
}

void ProfileProgressLine::End() {
  // Clearing the flag lets End run twice, as when the destructor follows an explicit call, with
  // one newline.
  if (lineOpen_) std::fputc('\n', stream_);
  lineOpen_ = false;
}
