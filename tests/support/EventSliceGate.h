// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "CompareMemFunction.h"

// A gate that a fixture candidate waits at until the window has handled its
// events a number of times while the command waited for it: a window that
// handles none lets the candidate wait out its limit instead, and the test
// sees too few slices. Not timed: the limit only keeps such a run finite.
struct EventSliceGate {
  std::atomic<int> Slices{0};
  int Needed = 5;
  std::atomic<bool> SawOpenGate{false};
};

inline EventSliceGate& TheEventSliceGate() {
  static EventSliceGate gate;
  return gate;
}

// Correct; its first call after the gate is set up waits until Needed slices
// have been handled (at most 20 s), then the rest run at once.
inline uint8_t WaitsForEventSlices(const void* P1, const void* P2, int32_t Length) {
  EventSliceGate& gate = TheEventSliceGate();
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (gate.Slices.load() < gate.Needed && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (gate.Slices.load() >= gate.Needed) gate.SawOpenGate = true;
  return CompareMem(P1, P2, Length);
}
