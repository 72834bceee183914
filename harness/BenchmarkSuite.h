// SPDX-License-Identifier: MIT
#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

#include "BenchmarkWorkloads.h"

class HarnessWindow;

// Timed runs per sub-benchmark; the faster one counts.
inline constexpr int BenchmarkRuns = 2;
inline constexpr uint8_t BenchFillByte = 0;
// Score factors: a score is Scale x the faster run's seconds.
inline constexpr double SmallScale = 89.0;
inline constexpr double MediumScale = 137.0;
inline constexpr double LargeScale = 155.0;

// Times CurrentCandidate with the three sub-benchmarks. Owns the two
// benchmark buffers and the timings; the main window owns the suite.
class BenchmarkSuite {
 public:
  // Reads CounterFrequency (throws HarnessError("QueryPerformanceFrequency
  // failed") when it cannot) and allocates Timings and the two zero-filled
  // buffers of BenchBufferSize bytes.
  explicit BenchmarkSuite(HarnessWindow& Window);
  BenchmarkSuite(const BenchmarkSuite&) = delete;
  BenchmarkSuite& operator=(const BenchmarkSuite&) = delete;

  // Each runs its workload BenchmarkRuns times and returns the score of the
  // faster run. Throws HarnessError on a failed or backwards counter read and
  // ProcessorFault when the candidate faults. Always Small, Medium, Large in
  // that order: Medium continues from the generator state Small leaves.
  int32_t BenchmarkSmall();
  int32_t BenchmarkMedium();
  int32_t BenchmarkLarge();

  int64_t CounterFrequency() const { return counterFrequency_; }
  const std::array<int64_t, BenchmarkRuns>& Timings() const { return timings_; }
  const uint8_t* BenchBuffer1() const { return buffer1_.get(); }
  const uint8_t* BenchBuffer2() const { return buffer2_.get(); }

 private:
  // The frame around every timed run, the hidden results and the score.
  // KeptResults: how many of the run's results go to Edit1 (1 or 2).
  int32_t Benchmark(Workload Work, double Scale, int KeptResults);
  int32_t Score(double Scale) const;

  HarnessWindow& window_;
  int64_t counterFrequency_ = 0;
  std::array<int64_t, BenchmarkRuns> timings_{};
  // Owned here, outside the guarded runs, so a fault cannot leak them.
  std::unique_ptr<uint8_t[]> buffer1_;
  std::unique_ptr<uint8_t[]> buffer2_;
};

// The report lines of the command: name, digit, three scores and total, or
// name, digit, "Failed", "9999", "9999", "9999"; fields joined by tabs.
QString BenchmarkLine(const QString& Name, QChar Digit, int32_t Small, int32_t Medium,
                      int32_t Large, int32_t Total);
QString BenchmarkFailureLine(const QString& Name, QChar Digit);

// The Benchmark command: benchmarks the selected candidate, appends its line,
// writes the total into RuntimeEdit and runs the sort and both spreads. Any
// error or fault gives the failure line instead. Never lets an exception
// escape. Returns the line it added.
QString BenchmarkButtonClick(HarnessWindow& Window, BenchmarkSuite& Suite);
