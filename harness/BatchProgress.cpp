// SPDX-License-Identifier: MIT
#include "BatchProgress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include "BatchProgressText.h"
#include "HarnessWindow.h"
#include "RunSummary.h"
#include "StandardOutput.h"

namespace {

// Shows a run-all while it goes on and delivers its result at the end. RunStarted sets the count
// and the start time from which each CandidateDone reckons its progress, and BlockSaved or
// BlockNotSaved then fills the results stream. On a terminal the progress line stays open between
// candidates; lineOpen_ records this, and the later messages end that line first.
constexpr int BarWidth = 20;

}  // namespace

// One column less than the terminal has, since a wrapped line could not be rewritten with a
// carriage return: 120 columns give 119. If the width cannot be had, or is 1 or 0, 80 columns are
// assumed.
int BatchProgress::TerminalColumns(std::FILE* Stream) {
  winsize size{};
  if (ioctl(fileno(Stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 1) return size.ws_col - 1;
  return 79;
}

BatchProgress::BatchProgress(std::FILE* Progress, bool Live, std::FILE* Results, Clock Now)
    : progress_(Progress), live_(Live), results_(Results), now_(std::move(Now)) {}

// A run that ended without a block (an error before it) leaves no open line.
BatchProgress::~BatchProgress() { EndLiveLine(); }

bool BatchProgress::IsTerminal(std::FILE* Stream) { return isatty(fileno(Stream)) == 1; }

void BatchProgress::RunStarted(RunKind Kind, int CandidateCount) {
  kind_ = Kind;
  count_ = CandidateCount;
  done_ = 0;
  started_ = now_();
}

// The position shown is the number of calls since RunStarted; the index passed in is not used.
void BatchProgress::CandidateDone(int, const QString& Name, const QString& ReportLine) {
  ++done_;
  const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(now_() - started_);
  const QString outcome = OutcomeText(ReportLine);
  if (!live_) return Write(progress_, ProgressText(done_, count_, Name, outcome, elapsed) + u'\n');
  // A failure would be gone with the next rewrite: it keeps a line.
  if (ReportLine.split(u'\t').value(2) == QLatin1String("Failed"))
    Write(progress_, u'\r' + Name + u' ' + outcome + QStringLiteral("\x1b[K\n"));
  // Asked again for each candidate, so a resized window counts from the next rewrite.
  const int columns = TerminalColumns(progress_);
  // The carriage return goes back to the line's start, and the escape sequence erases what a
  // longer earlier text left behind.
  Write(progress_, u'\r' + ProgressBarText(done_, count_, Name, outcome, elapsed, BarWidth, columns) +
                       QStringLiteral("\x1b[K"));
  lineOpen_ = true;
}

void BatchProgress::BlockSaved(const QString& FilePath, const QStringList& Block, const HarnessWindow& Window) {
  EndLiveLine();
  const AlignmentSpreadFigure spread{Window.FieldText(ResultField::AlignMaxSpreadBenchPercentageEdit),
                                     Window.FieldText(ResultField::AlignFunctionName1Edit),
                                     Window.FieldText(ResultField::AlignFunctionName2Edit)};
  Write(results_, RunSummary(kind_, FilePath, Block, spread).join(u'\n') + u'\n');
}

void BatchProgress::WaitingForLock(const QString& Message) {
  EndLiveLine();
  Write(progress_, Message + u'\n');
}

namespace {

// " (/home/me/block.txt)": the file a stream writes to, where it has a name.
QString StreamFileText(std::FILE* Stream) {
  char target[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fileno(Stream));
  const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
  // A pipe reads as "pipe:[...]", without a leading slash, and so gets no name. readlink adds no
  // terminating zero, hence the explicit length below.
  if (length <= 0 || target[0] != '/') return {};
  return QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(target, length));
}

}  // namespace

void BatchProgress::BlockNotSaved(const QString& FileName, const QStringList& Block, bool Interrupted) {
  EndLiveLine();
  // One arg call fills all three places, so a "%3" inside the file name is not taken for a
  // placeholder.
  Write(progress_, QStringLiteral("%1\"%2\" was not updated: the block it would have received follows on standard "
                                  "output%3.\n")
                       .arg(Interrupted ? QStringLiteral("Interrupted while waiting for the lock. ") : QString(),
                            FileName, StreamFileText(results_)));
  // Redirected, this is the block as the file would have held it.
  QString text;
  for (const QString& line : Block) text += line + QStringLiteral("\r\n");
  Write(results_, text);
}

// Clearing the flag makes a second call do nothing, such as the destructor's after BlockSaved.
void BatchProgress::EndLiveLine() {
  if (lineOpen_) Write(progress_, QStringLiteral("\n"));
  lineOpen_ = false;
}

// Flushes each time, because a live line has no newline that would push it out of a line-buffered
// stream.
void BatchProgress::Write(std::FILE* Stream, const QString& Text) {
  const QByteArray bytes = Text.toLocal8Bit();
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), Stream);
  FlushAndNoteError(Stream);
}
