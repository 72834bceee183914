// SPDX-License-Identifier: MIT
#include "BenchmarkSuite.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "CandidateRegistry.h"
#include "EventSlices.h"
#include "HarnessError.h"
#include "HarnessWindow.h"
#include "PerformanceCounter.h"
#include "ReportAnalyses.h"
#include "TimedCall.h"

namespace {

// One timed run of a workload.
struct TimedWorkload {
  Workload Work;
  WorkloadRun Run;
};

void RunWorkload(void* Context) {
  TimedWorkload& timed = *static_cast<TimedWorkload*>(Context);
  timed.Work(timed.Run);
}

QString BooleanText(uint8_t Result) {
  return Result != 0 ? QStringLiteral("-1") : QStringLiteral("0");
}

// A score or total as a 32-bit number. A counter that jumps by years would
// overflow it, and converting such a double is undefined.
int32_t CheckedInt32(double Value) {
  if (!(Value >= std::numeric_limits<int32_t>::min() && Value <= std::numeric_limits<int32_t>::max()))
    throw HarnessError("Score out of range");
  return static_cast<int32_t>(Value);
}

}  // namespace

BenchmarkSuite::BenchmarkSuite(HarnessWindow& Window) : window_(Window) {
  if (!QueryPerformanceFrequency(counterFrequency_) || counterFrequency_ <= 0)
    throw HarnessError("QueryPerformanceFrequency failed");
  buffer1_ = std::make_unique<uint8_t[]>(BenchBufferSize);  // zero-filled
  buffer2_ = std::make_unique<uint8_t[]>(BenchBufferSize);
}

int32_t BenchmarkSuite::BenchmarkSmall() { return Benchmark(SmallWorkload, SmallScale, 2); }

int32_t BenchmarkSuite::BenchmarkMedium() { return Benchmark(MediumWorkload, MediumScale, 2); }

int32_t BenchmarkSuite::BenchmarkLarge() { return Benchmark(LargeWorkload, LargeScale, 1); }

int32_t BenchmarkSuite::Benchmark(Workload Work, double Scale, int KeptResults) {
  WorkloadRun last{buffer1_.get(), buffer2_.get()};
  // The runs take seconds on a loaded machine: on a worker thread, while the
  // window keeps answering.
  RunHandlingEvents(window_, [&] {
    for (int r = 0; r < BenchmarkRuns; ++r) {
      // Outside the timed interval; also repairs the buffers after a fault.
      std::memset(buffer1_.get(), BenchFillByte, BenchBufferSize);
      std::memset(buffer2_.get(), BenchFillByte, BenchBufferSize);
      TimedWorkload timed{Work, {buffer1_.get(), buffer2_.get()}};
      // One guard per run, never per call.
      timings_[r] = TimeFaultGuarded(RunWorkload, &timed);
      last = timed.Run;
    }
  });
  // Written one after the other, so Edit1 ends with the last kept result.
  window_.SetFieldText(ResultField::Edit1, BooleanText(last.Result1));
  if (KeptResults > 1) window_.SetFieldText(ResultField::Edit1, BooleanText(last.Result2));
  return Score(Scale);
}

int32_t BenchmarkSuite::Score(double Scale) const {
  const int64_t best = *std::min_element(timings_.begin(), timings_.end());
  const double seconds = static_cast<double>(best) / static_cast<double>(counterFrequency_);
  // nearbyint rounds in the default mode: to nearest, ties to even.
  return CheckedInt32(std::nearbyint(Scale * seconds));
}

QString BenchmarkLine(const QString& Name, QChar Digit, int32_t Small, int32_t Medium,
                      int32_t Large, int32_t Total) {
  return Name + u'\t' + Digit + u'\t' + QString::number(Small) + u'\t' + QString::number(Medium) +
         u'\t' + QString::number(Large) + u'\t' + QString::number(Total);
}

QString BenchmarkFailureLine(const QString& Name, QChar Digit) {
  return Name + u'\t' + Digit + QStringLiteral("\tFailed\t9999\t9999\t9999");
}

QString BenchmarkButtonClick(HarnessWindow& Window, BenchmarkSuite& Suite) {
  // Name and digit are taken when the command starts.
  const QChar digit = AlignmentDigit();
  QString name;
  QString line;
  try {
    name = Window.SelectedCandidateCaption();
    Window.SetButtonCaption(CommandButton::BenchmarkButton, QStringLiteral("Running"));
    Window.Repaint();
    const int32_t small = Suite.BenchmarkSmall();
    const int32_t medium = Suite.BenchmarkMedium();
    const int32_t large = Suite.BenchmarkLarge();
    const int32_t total = CheckedInt32(static_cast<double>(int64_t{small} + medium + large));
    Window.SetFieldText(ResultField::RuntimeEdit, QString::number(total));
    line = BenchmarkLine(name, digit, small, medium, large, total);
    Window.AppendReportLine(line);
    SortReportByTotal(Window);
    ShowSpread(Window);
    ShowAlignmentSpread(Window);
  } catch (...) {
    // Whatever failed, the run gives a failure line; the message is not shown.
    line = BenchmarkFailureLine(name, digit);
    Window.AppendReportLine(line);
  }
  Window.SetButtonCaption(CommandButton::BenchmarkButton, QStringLiteral("Benchmark"));
  return line;
}
