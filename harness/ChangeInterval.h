// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "MedianInterval.h"

// The change between two independent samples of one quantity, After over
// Before, as a factor (1.05: 5 % more): the Hodges-Lehmann estimate of the
// shift of the logarithms (the median of all n x m differences
// log After(j) - log Before(i)) with its distribution-free interval from the
// Mann-Whitney distribution: for the sorted differences d(1) <= ... <= d(nm),
// [d(k), d(nm + 1 - k)] holds the true shift with probability
// 1 - 2 P(U < k), U the Mann-Whitney count under no shift, and k is the
// largest rank that keeps that probability at least the confidence asked
// for. Exact counts for small samples, the normal approximation (with a
// continuity correction) beyond ExactChangeLimit pairs.
//
// Each sample is a series of rounds in the order they ran: where a run's
// rounds depend on each other (SerialDependence.h), the interval is the one
// for the samples' effective counts, its rank k stretched back to the n x m
// differences (k (nm + 1) / (n'm' + 1), rounded outwards), with the coverage
// of the effective counts; for independent rounds, the interval above.
//
// NOTE: it assumes that the change moves the whole distribution by one
// factor; it says nothing of a change that only one run's conditions made
// (load, another processor).
struct ChangeEstimate {
  double Factor = 1;  // After over Before
  double Low = 1;
  double High = 1;
  double Coverage = 0;    // the interval's true confidence, 0 to 1
  double Confidence = 0;  // the confidence asked for
  int BeforeCount = 0;
  int AfterCount = 0;
  double BeforeAutocorrelationTime = 1;
  double AfterAutocorrelationTime = 1;
  int EffectiveBeforeCount = 0;
  int EffectiveAfterCount = 0;

  bool Reached() const { return Coverage >= Confidence; }
  double Percent() const { return 100.0 * (Factor - 1.0); }
  double LowPercent() const { return 100.0 * (Low - 1.0); }
  double HighPercent() const { return 100.0 * (High - 1.0); }
};

inline constexpr long long ExactChangeLimit = 2500;

// Values must be positive and finite, neither sample empty (throws
// std::invalid_argument).
ChangeEstimate EstimateChange(const std::vector<double>& Before, const std::vector<double>& After,
                              double Confidence = DefaultConfidence);

// P(U <= u) for the Mann-Whitney count U of samples of N and M values under
// no shift: exact for N x M <= ExactChangeLimit, else the normal
// approximation. For the interval, and for tests against known tables.
double MannWhitneyLowerTail(int N, int M, long long U);
