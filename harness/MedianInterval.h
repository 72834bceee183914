// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

// The median of a sample with a distribution-free confidence interval from
// order statistics: for sorted values x(1) <= ... <= x(n), the interval
// [x(k), x(n + 1 - k)] holds the true median with probability
// 1 - 2 P(B < k), B binomial (n, 1/2), whatever the distribution (assuming
// independent draws). k is the largest rank that keeps that probability at
// least the confidence asked for.
//
// NOTE: below 6 values no pair of ranks reaches 95 %: the interval is then
// the whole range, x(1) to x(n), and Coverage says what it holds (93.75 % for
// 5 values, 50 % for 2, 0 for 1, where Low = High = the value).
struct MedianEstimate {
  double Median = 0;  // the middle value, or the mean of the two middle ones
  double Low = 0;
  double High = 0;
  double Coverage = 0;  // the interval's true confidence, 0 to 1
  double Confidence = 0;  // the confidence asked for
  int Count = 0;
  // For a series of rounds (EstimateMedianOfSeries): its autocorrelation
  // time and the count of effectively independent rounds the interval was
  // made for (SerialDependence.h); 1 and Count for a plain sample.
  double AutocorrelationTime = 1;
  int EffectiveCount = 0;

  // Whether the sample was large enough for the confidence asked for.
  bool Reached() const { return Coverage >= Confidence; }

  // The interval's half-width relative to the median, in percent (the
  // "precision" of the figure); none for a median of 0.
  std::optional<double> RelativeHalfWidth() const;
};

inline constexpr double DefaultConfidence = 0.95;

// Sample may be in any order; it must not be empty (throws
// std::invalid_argument).
MedianEstimate EstimateMedian(std::vector<double> Sample, double Confidence = DefaultConfidence);

// The same for values that form a series of rounds, in the order they ran:
// the interval is made for the series' effective count m of independent
// rounds and stretched back to its n values, ranks k(m) (n + 1) / (m + 1)
// rounded outwards; its coverage is that of m values. For independent
// rounds m = n: the interval of EstimateMedian.
MedianEstimate EstimateMedianOfSeries(const std::vector<double>& Series, double Confidence = DefaultConfidence);

// The ranks (1-based) of the interval's ends for n values, and its coverage.
struct MedianRanks {
  int Low = 1;
  int High = 1;
  double Coverage = 0;
};
MedianRanks MedianIntervalRanks(int Count, double Confidence = DefaultConfidence);

// Two routines timed in the same rounds: the per-round ratios A / B, their
// median and its interval. The ratio of paired rounds cancels what a round
// did to both (a burst of the host, a slower stretch of the workload).
struct PairedRatio {
  MedianEstimate Ratio;

  // A is faster (-1), slower (+1), or they cannot be told apart (0): only
  // an interval that excludes 1 and holds the confidence asked for (enough
  // rounds) tells them apart.
  int Order() const;
  bool Differ() const { return Order() != 0; }
};

// A and B hold one time per round, the same rounds in the same order; a
// round where B is 0 or either is missing (not finite) is left out. The
// ratios are a series of rounds (EstimateMedianOfSeries). Throws
// std::invalid_argument when the sizes differ or no round is left.
PairedRatio PairRatio(const std::vector<double>& A, const std::vector<double>& B,
                      double Confidence = DefaultConfidence);
