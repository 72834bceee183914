// SPDX-License-Identifier: MIT
#include "MedianInterval.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "SerialDependence.h"

namespace {

// P(B = k) for B binomial (n, 1/2), through logarithms so that large samples
// neither overflow nor underflow.
double HalfBinomialProbability(int n, int k) {
  // lgamma(n + 1) is the logarithm of n!, so this is the binomial coefficient over 2^n.
  return std::exp(std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) -
                  n * std::log(2.0));
}

}  // namespace

std::optional<double> MedianEstimate::RelativeHalfWidth() const {
  if (Median == 0) return std::nullopt;
  return 100.0 * (High - Low) / 2.0 / std::fabs(Median);
}

MedianRanks MedianIntervalRanks(int Count, double Confidence) {
  if (Count < 1) throw std::invalid_argument("a median needs at least one value");
  // Tail = P(B < k) for the next k; the interval [k, n + 1 - k] misses the
  // median with probability 2 x Tail.
  const double allowedMiss = 1.0 - Confidence;
  // For 10 values at 95 %, the tail starts at 1/1024. Rank 2 raises it to 11/1024, a miss of 2.1
  // %, and is accepted; rank 3 would make it 56/1024, a miss of 10.9 %, so the ranks are 2 and 9.
  int k = 1;
  double tail = HalfBinomialProbability(Count, 0);
  // The bound stops k at the middle, so the low rank cannot pass the high one.
  while (k < (Count + 1) / 2) {
    const double next = tail + HalfBinomialProbability(Count, k);
    if (2.0 * next > allowedMiss) break;
    tail = next;
    ++k;
  }
  // The clamp keeps rounding in the logarithms from giving a negative coverage.
  const double coverage = Count == 1 ? 0.0 : std::max(0.0, 1.0 - 2.0 * tail);
  return {k, Count + 1 - k, coverage};
}

MedianEstimate EstimateMedian(std::vector<double> Sample, double Confidence) {
  if (Sample.empty()) throw std::invalid_argument("a median needs at least one value");
  std::sort(Sample.begin(), Sample.end());
  const int n = static_cast<int>(Sample.size());
  const MedianRanks ranks = MedianIntervalRanks(n, Confidence);
  MedianEstimate estimate;
  estimate.Count = n;
  estimate.Median = n % 2 == 1 ? Sample[n / 2] : (Sample[n / 2 - 1] + Sample[n / 2]) / 2.0;
  // Ranks count from 1, indices from 0.
  estimate.Low = Sample[ranks.Low - 1];
  estimate.High = Sample[ranks.High - 1];
  estimate.Coverage = ranks.Coverage;
  estimate.Confidence = Confidence;
  estimate.EffectiveCount = n;
  return estimate;
}

MedianEstimate EstimateMedianOfSeries(const std::vector<double>& Series, double Confidence) {
  // Sorts a copy: the ranks need sorted values, while the autocorrelation time needs the rounds in
  // the order they ran.
  std::vector<double> sorted = Series;
  std::sort(sorted.begin(), sorted.end());
  MedianEstimate estimate = EstimateMedian(sorted, Confidence);
  const double time = AutocorrelationTime(Series);
  const int n = estimate.Count;
  const int effective = EffectiveCount(n, time);
  estimate.AutocorrelationTime = time;
  if (effective >= n) return estimate;
  const MedianRanks ranks = MedianIntervalRanks(effective, Confidence);
  // With 40 rounds worth 10, rank 2 becomes floor(2 x 41 / 11) = 7. Rounding down widens the
  // interval at both ends, as the upper rank mirrors the lower.
  const int low = std::max(1, static_cast<int>(std::floor(ranks.Low * (n + 1.0) / (effective + 1.0))));
  estimate.Low = sorted[static_cast<size_t>(low - 1)];
  // Index n - low is rank n + 1 - low, here 34 of 40.
  estimate.High = sorted[static_cast<size_t>(n - low)];
  estimate.Coverage = ranks.Coverage;
  estimate.EffectiveCount = effective;
  return estimate;
}

int PairedRatio::Order() const {
  // Checked first, because an interval from too few rounds may exclude 1 by chance.
  if (!Ratio.Reached()) return 0;
  if (Ratio.High < 1.0) return -1;
  if (Ratio.Low > 1.0) return 1;
  return 0;
}

PairedRatio PairRatio(const std::vector<double>& A, const std::vector<double>& B, double Confidence) {
  if (A.size() != B.size()) throw std::invalid_argument("paired times need the same rounds");
  std::vector<double> ratios;
  ratios.reserve(A.size());
  for (size_t n = 0; n < A.size(); ++n) {
    const double ratio = A[n] / B[n];
    // Kept ratios stay in round order, which the series estimate depends on.
    if (B[n] != 0 && std::isfinite(ratio)) ratios.push_back(ratio);
  }
  if (ratios.empty()) throw std::invalid_argument("no round with both times");
  return {EstimateMedianOfSeries(ratios, Confidence)};
}
