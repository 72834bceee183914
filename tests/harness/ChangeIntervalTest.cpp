// SPDX-License-Identifier: MIT
#include "ChangeInterval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

// The tails of the exact distribution against the published critical values
// of the two-sided test at 5 % (the largest U with P(U <= u) <= 2.5 %), and
// counts worked by hand.
TEST(MannWhitneyLowerTail, MatchesTheTablesAndHandCounts) {
  // Of the C(6,3) = 20 equally likely orders of 3 and 3 values, one has U = 0. In the next two
  // lines the counts up to U are 1 + 1 = 2 of 70 and 1 + 1 + 2 = 4 of 252.
  EXPECT_NEAR(MannWhitneyLowerTail(3, 3, 0), 1.0 / 20, 1e-12);
  EXPECT_NEAR(MannWhitneyLowerTail(4, 4, 1), 2.0 / 70, 1e-12);
  EXPECT_NEAR(MannWhitneyLowerTail(5, 5, 2), 4.0 / 252, 1e-12);
  // 6 is the largest U of 2 x 3 pairs, so the tail holds every order.
  EXPECT_NEAR(MannWhitneyLowerTail(2, 3, 6), 1.0, 1e-12);
  struct Critical {
    int N, M, U;
  };
  for (const Critical c : {Critical{5, 5, 2}, Critical{8, 8, 13}, Critical{10, 10, 23}, Critical{20, 20, 127},
                           Critical{6, 9, 10}}) {
    SCOPED_TRACE(std::to_string(c.N) + " x " + std::to_string(c.M));
    EXPECT_LE(MannWhitneyLowerTail(c.N, c.M, c.U), 0.025);
    // The next U must already exceed the limit, which makes c.U the largest one allowed: for 5 x
    // 5, U = 2 gives 4/252 = 0.016 and U = 3 gives 7/252 = 0.028.
    EXPECT_GT(MannWhitneyLowerTail(c.N, c.M, c.U + 1), 0.025);
  }
  // Symmetric about nm / 2, exactly and in the normal approximation.
  for (int n : {7, 60}) {
    const long long pairs = static_cast<long long>(n) * n;
    // The two tails meet without overlap: for n = 7 there are 49 pairs, and P(U <= 16) + P(U <=
    // 32) is 1 because U >= 33 mirrors U <= 16.
    EXPECT_NEAR(MannWhitneyLowerTail(n, n, pairs / 3) + MannWhitneyLowerTail(n, n, pairs - pairs / 3 - 1), 1.0, 1e-9);
  }
  // Where the exact counts end, the approximation takes over smoothly.
  EXPECT_NEAR(MannWhitneyLowerTail(50, 50, 1000), MannWhitneyLowerTail(50, 51, 1000 + 25), 0.01);
}

std::vector<double> Scaled(const std::vector<double>& Values, double Factor) {
  std::vector<double> scaled;
  for (double value : Values) scaled.push_back(value * Factor);
  return scaled;
}

// The fixed seed makes a sample repeatable. Lognormal noise keeps each value above zero, as
// EstimateChange demands, and spreads the values by about 2 % around 0.8.
std::vector<double> NoisyRatios(int Count, unsigned Seed) {
  std::mt19937 generator(Seed);
  std::lognormal_distribution<double> noise(0.0, 0.02);
  std::vector<double> values;
  for (int n = 0; n < Count; ++n) values.push_back(0.8 * noise(generator));
  return values;
}

TEST(EstimateChange, FindsAKnownFactorWithinItsInterval) {
  struct Case {
    int Before, After;
    double Factor;
  };
  for (const Case c : {Case{10, 10, 1.05}, Case{40, 60, 0.97}, Case{300, 250, 1.0}, Case{120, 120, 1.3}}) {
    SCOPED_TRACE(std::to_string(c.Before) + " / " + std::to_string(c.After) + " x " + std::to_string(c.Factor));
    const std::vector<double> before = NoisyRatios(c.Before, 1);
    // Seeds 1 and 2 give the two sides different noise. The common 0.8 cancels in after / before,
    // so only Factor is left to find.
    const std::vector<double> after = Scaled(NoisyRatios(c.After, 2), c.Factor);
    const ChangeEstimate change = EstimateChange(before, after);
    EXPECT_TRUE(change.Reached());
    EXPECT_LT(change.Coverage, 0.97);  // not wider than it needs to be
    EXPECT_LE(change.Low, c.Factor);
    EXPECT_GE(change.High, c.Factor);
    EXPECT_LE(change.Low, change.Factor);
    EXPECT_GE(change.High, change.Factor);
    EXPECT_NEAR(change.Factor, c.Factor, 0.02 * c.Factor);
    EXPECT_EQ(change.BeforeCount, c.Before);
    EXPECT_EQ(change.AfterCount, c.After);
  }
}

TEST(EstimateChange, OfTheSameSampleScaledIsExactlyTheFactor) {
  // A sample of 25 against itself has 625 ratios: 25 are exactly 1 and the others pair up as r and
  // 1/r, so the middle one is 1.
  const std::vector<double> before = NoisyRatios(25, 3);
  const ChangeEstimate same = EstimateChange(before, before);
  EXPECT_DOUBLE_EQ(same.Factor, 1.0);
  EXPECT_LT(same.Low, 1.0);
  EXPECT_GT(same.High, 1.0);
  // Scaling rounds each value separately, hence a tolerance instead of the comparison used for the
  // unscaled sample.
  EXPECT_NEAR(EstimateChange(before, Scaled(before, 1.05)).Factor, 1.05, 1e-12);
}

TEST(EstimateChange, TinySamplesGiveTheWholeRangeAndSaySo) {
  // 3 and 3 values: no interval reaches 95 % (the whole range holds 90 %).
  const ChangeEstimate change = EstimateChange({1.0, 1.1, 1.2}, {1.3, 1.4, 1.5});
  EXPECT_FALSE(change.Reached());
  // Each extreme order has a chance of 1/20, so the range between them covers 1 - 2/20 = 0.9.
  EXPECT_NEAR(change.Coverage, 0.9, 1e-12);
  // The ends are the extreme ratios: smallest after by largest before, then largest after by
  // smallest before.
  EXPECT_NEAR(change.Low, 1.3 / 1.2, 1e-12);
  EXPECT_NEAR(change.High, 1.5 / 1.0, 1e-12);
  const ChangeEstimate single = EstimateChange({2.0}, {3.0});
  EXPECT_DOUBLE_EQ(single.Factor, 1.5);
  // One value on each side has only two orders, each with a chance of 1/2, so 1 - 2/2 leaves no
  // coverage at all.
  EXPECT_EQ(single.Coverage, 0.0);
}

TEST(EstimateChange, RefusesWhatIsNoRatio) {
  EXPECT_THROW(EstimateChange({}, {1.0}), std::invalid_argument);
  EXPECT_THROW(EstimateChange({1.0}, {}), std::invalid_argument);
  // The bad value stands behind a good one, so checking just the first of a sample would not be
  // enough.
  EXPECT_THROW(EstimateChange({1.0, 0.0}, {1.0}), std::invalid_argument);
  EXPECT_THROW(EstimateChange({1.0}, {-1.0}), std::invalid_argument);
  // NaN compares false with everything, so a plain "value <= 0" test would let it through.
  EXPECT_THROW(EstimateChange({1.0}, {std::nan("")}), std::invalid_argument);
}

}  // namespace
