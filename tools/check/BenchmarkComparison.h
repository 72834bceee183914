// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CompareMemFunction.h"

// The three sub-benchmark scores of one benchmark and their total, as the
// Benchmark command scores a candidate.
struct BenchmarkScores {
  int32_t Small = 0;
  int32_t Medium = 0;
  int32_t Large = 0;
  int64_t Total = 0;
};

// The rounds of a routine and of the reference CompareMem, in the order run.
struct BenchmarkComparison {
  std::vector<BenchmarkScores> Routine;
  std::vector<BenchmarkScores> Reference;
  // Why a round could not finish (a fault in the routine, a counter
  // failure); "" when every round did.
  std::string Fault;
};

// Told before each benchmark starts: the routine's name, round, rounds.
using BenchmarkProgress = std::function<void(const std::string& Name, int Round, int Rounds)>;

// Benchmarks Routine and then the reference, Rounds times alternately, so
// both meet the same state of the shared machine. Stops at the first failure.
BenchmarkComparison BenchmarkAgainstReference(CompareMemFunction Routine, const std::string& Name,
                                              int Rounds, const BenchmarkProgress& Progress);

// What the rounds of one routine come to. Best is the round with the
// smallest total; Spread is the window's spread figure between the best and
// the worst total, in percent (none for one round, or two zero totals).
struct RoundsSummary {
  BenchmarkScores Best;
  int64_t WorstTotal = 0;
  std::optional<double> Spread;
};
RoundsSummary Summarise(const std::vector<BenchmarkScores>& Rounds);

// The routine's best total over the reference's; none when the reference's
// is 0 (a clock too coarse to time it).
std::optional<double> TotalRatio(const BenchmarkComparison& Comparison);
