// SPDX-License-Identifier: MIT
#include "RoundOrder.h"

#include <chrono>
#include <random>
#include <stdexcept>

uint64_t RoundOrder::Next64() {
  // SplitMix64 (Steele, Lea, Flood 2014): a Weyl sequence through a mixer.
  state_ += 0x9E3779B97F4A7C15u;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

uint64_t RoundOrder::Draw(uint64_t Range) {
  if (Range == 0) throw std::invalid_argument("a draw needs a range of at least 1");
  // Values at or above the largest multiple of Range would favour the low
  // results; drawing again keeps every result equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % Range;
  uint64_t value = Next64();
  while (value >= limit) value = Next64();
  return value % Range;
}

std::vector<int> RoundOrder::Shuffled(int Count) {
  std::vector<int> order(Count > 0 ? Count : 0);
  for (int n = 0; n < Count; ++n) order[n] = n;
  for (int n = Count - 1; n > 0; --n) {
    const auto other = static_cast<int>(Draw(static_cast<uint64_t>(n) + 1));
    std::swap(order[n], order[other]);
  }
  return order;
}

uint64_t FreshSeed() {
  try {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
  } catch (const std::exception&) {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
}
