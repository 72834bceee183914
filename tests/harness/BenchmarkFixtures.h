// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "CandidateRegistry.h"
#include "FakeWindow.h"
#include "PerformanceCounter.h"

// Fixture candidates for the benchmark tests; they never enter the
// candidate list. Neither reads memory: they show the harness's own cost.
inline uint8_t ReturnsOne(const void*, const void*, int32_t) { return 1; }
inline uint8_t ReturnsZero(const void*, const void*, int32_t) { return 0; }

// A window whose selected entry is a fixture, named by the test.
class FixtureWindow : public FakeWindow {
 public:
  explicit FixtureWindow(QString Caption = QStringLiteral("Fixture")) : caption_(std::move(Caption)) {}
  QString SelectedCandidateCaption() const override { return caption_; }

 private:
  QString caption_;
};

// A counter that answers the next entry of a script at every read: a tick
// count, or nullopt for a failed read. Past the script's end it fails.
struct CounterScript {
  static inline std::vector<std::optional<int64_t>> Reads;
  static inline size_t Next = 0;

  static bool Read(int64_t& Ticks) {
    if (Next >= Reads.size() || !Reads[Next]) {
      ++Next;
      return false;
    }
    Ticks = *Reads[Next++];
    return true;
  }
  static void Install(std::vector<std::optional<int64_t>> Script) {
    Reads = std::move(Script);
    Next = 0;
    SetPerformanceCounterSource(Read);
  }
};

// Puts the real clock and the reference back when a test ends, whatever it
// installed.
class BenchmarkTestScope {
 public:
  ~BenchmarkTestScope() {
    SetPerformanceCounterSource(nullptr);
    SelectCandidate(0);
  }
};

// A script of two reads per timed run: each run starts at 0 and lasts the
// given number of ticks.
inline std::vector<std::optional<int64_t>> RunsLasting(std::initializer_list<int64_t> Elapsed) {
  std::vector<std::optional<int64_t>> reads;
  for (int64_t ticks : Elapsed) {
    reads.push_back(0);
    reads.push_back(ticks);
  }
  return reads;
}
