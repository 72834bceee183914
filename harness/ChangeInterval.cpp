// SPDX-License-Identifier: MIT
#include "ChangeInterval.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "SerialDependence.h"

namespace {

// The number of arrangements of N and M values with each count U = 0..NM,
// over all C(N + M, N): the coefficients of the Gaussian binomial
// coefficient, built one value at a time. Doubles: C(100, 50) is 1e29.
std::vector<double> ExactDistribution(int N, int M) {
  // ways[j][u]: arrangements of i values of the first sample and j of the
  // second with count u, for the current i.
  const size_t most = static_cast<size_t>(N) * static_cast<size_t>(M);
  std::vector<std::vector<double>> ways(static_cast<size_t>(M) + 1, std::vector<double>(most + 1, 0.0));
  for (int j = 0; j <= M; ++j) ways[static_cast<size_t>(j)][0] = 1;  // i = 0
  for (int i = 1; i <= N; ++i) {
    // f(i, j, u) = f(i - 1, j, u - j) + f(i, j - 1, u): the last value is
    // from the first sample (it stands above all j of the second) or not.
    std::vector<std::vector<double>> next(static_cast<size_t>(M) + 1, std::vector<double>(most + 1, 0.0));
    for (int j = 0; j <= M; ++j) {
      for (size_t u = 0; u <= most; ++u) {
        double count = 0;
        if (u >= static_cast<size_t>(j)) count += ways[static_cast<size_t>(j)][u - static_cast<size_t>(j)];
        if (j > 0) count += next[static_cast<size_t>(j) - 1][u];
        next[static_cast<size_t>(j)][u] = count;
      }
    }
    ways = std::move(next);
  }
  std::vector<double> distribution = ways[static_cast<size_t>(M)];
  double all = 0;
  for (double count : distribution) all += count;
  for (double& count : distribution) count /= all;
  return distribution;
}

double NormalLowerTail(double X) { return 0.5 * std::erfc(-X / std::sqrt(2.0)); }

}  // namespace

double MannWhitneyLowerTail(int N, int M, long long U) {
  if (N < 1 || M < 1) throw std::invalid_argument("a change needs values on both sides");
  const long long pairs = static_cast<long long>(N) * M;
  if (U < 0) return 0;
  if (U >= pairs) return 1;
  if (pairs <= ExactChangeLimit) {
    const std::vector<double> distribution = ExactDistribution(N, M);
    double tail = 0;
    for (long long u = 0; u <= U; ++u) tail += distribution[static_cast<size_t>(u)];
    return std::min(1.0, tail);
  }
  const double mean = static_cast<double>(pairs) / 2.0;
  const double deviation = std::sqrt(static_cast<double>(pairs) * (N + M + 1) / 12.0);
  return NormalLowerTail((static_cast<double>(U) + 0.5 - mean) / deviation);
}

// The largest k whose interval [d(k), d(nm + 1 - k)] still holds the
// confidence for samples of N and M values; the whole range (k = 1) where
// none does, with the coverage it has.
struct ChangeRank {
  long long K = 1;
  double Coverage = 0;
};
ChangeRank ChangeIntervalRank(int n, int m, double Confidence) {
  const long long pairs = static_cast<long long>(n) * m;
  const double allowedMiss = 1.0 - Confidence;
  long long k = 1;
  double coverage = 0;
  if (pairs <= ExactChangeLimit) {
    const std::vector<double> distribution = ExactDistribution(n, m);
    // tail = P(U <= k): what the interval of rank k + 1 would miss on each side.
    double tail = distribution[0] + distribution[1];
    while (k < (pairs + 1) / 2 && 2.0 * tail <= allowedMiss) {
      ++k;
      tail += distribution[static_cast<size_t>(k)];
    }
    coverage = std::max(0.0, 1.0 - 2.0 * (tail - distribution[static_cast<size_t>(k)]));
  } else {
    // The normal tail grows with k: search for the last k that keeps it.
    long long low = 1;
    long long high = (pairs + 1) / 2;
    while (low < high) {
      const long long middle = (low + high + 1) / 2;
      if (2.0 * MannWhitneyLowerTail(n, m, middle - 1) <= allowedMiss)
        low = middle;
      else
        high = middle - 1;
    }
    k = low;
    coverage = std::max(0.0, 1.0 - 2.0 * MannWhitneyLowerTail(n, m, k - 1));
  }
  return {k, coverage};
}

ChangeEstimate EstimateChange(const std::vector<double>& Before, const std::vector<double>& After, double Confidence) {
  if (Before.empty() || After.empty()) throw std::invalid_argument("a change needs values on both sides");
  const auto logarithms = [](const std::vector<double>& Values) {
    std::vector<double> logs;
    logs.reserve(Values.size());
    for (double value : Values) {
      if (!(value > 0) || !std::isfinite(value)) throw std::invalid_argument("a change needs positive values");
      logs.push_back(std::log(value));
    }
    return logs;
  };
  const std::vector<double> before = logarithms(Before);
  const std::vector<double> after = logarithms(After);
  std::vector<double> differences;
  differences.reserve(before.size() * after.size());
  for (double b : before)
    for (double a : after) differences.push_back(a - b);
  const int n = static_cast<int>(before.size());
  const int m = static_cast<int>(after.size());
  const long long pairs = static_cast<long long>(n) * m;
  // Each run's rounds are a series: the interval is that of their effective
  // counts, its rank stretched back to all n x m differences.
  const double beforeTime = AutocorrelationTime(Before);
  const double afterTime = AutocorrelationTime(After);
  const int effectiveBefore = EffectiveCount(n, beforeTime);
  const int effectiveAfter = EffectiveCount(m, afterTime);
  const ChangeRank rank = ChangeIntervalRank(effectiveBefore, effectiveAfter, Confidence);
  const long long effectivePairs = static_cast<long long>(effectiveBefore) * effectiveAfter;
  const long long k =
      effectivePairs == pairs
          ? rank.K
          : std::max(1LL, static_cast<long long>(std::floor(static_cast<double>(rank.K) * (static_cast<double>(pairs) + 1.0) /
                                                              (static_cast<double>(effectivePairs) + 1.0))));

  const auto at = [&differences](long long rank) {  // 1-based
    std::nth_element(differences.begin(), differences.begin() + (rank - 1), differences.end());
    return differences[static_cast<size_t>(rank - 1)];
  };
  ChangeEstimate estimate;
  estimate.Low = std::exp(at(k));
  estimate.High = std::exp(at(pairs + 1 - k));
  const double middle = pairs % 2 == 1 ? at(pairs / 2 + 1) : (at(pairs / 2) + at(pairs / 2 + 1)) / 2.0;
  estimate.Factor = std::exp(middle);
  estimate.Coverage = rank.Coverage;
  estimate.Confidence = Confidence;
  estimate.BeforeCount = n;
  estimate.AfterCount = m;
  estimate.BeforeAutocorrelationTime = beforeTime;
  estimate.AfterAutocorrelationTime = afterTime;
  estimate.EffectiveBeforeCount = effectiveBefore;
  estimate.EffectiveAfterCount = effectiveAfter;
  return estimate;
}
