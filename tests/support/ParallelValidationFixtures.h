// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "CompareMemFunction.h"
#include "PageProtection.h"
#include "Random.h"

// Fixture candidates for validations side by side: the generator state that
// validation hands from one candidate to the next (test 15 draws a fill byte
// per length), and the guard pages of several suites at once.

// Correct, except for blocks of 9 bytes or more whose first byte is 5 modulo
// 16: then the answer is inverted. Only test 15's drawn fill bytes are such
// bytes, so whether and where it fails depends on the state it starts from.
inline uint8_t WrongOnSomeFillBytes(const void* P1, const void* P2, int32_t Length) {
  const uint8_t answer = CompareMem(P1, P2, Length);
  if (Length >= 9 && (static_cast<const uint8_t*>(P1)[0] & 15) == 5) return answer ^ 1;
  return answer;
}

// What validating WrongOnSomeFillBytes from generator state Start gives,
// worked out from the generator alone: the length at which test 15 fails (0:
// it passes) and the state after the run's draws.
struct FillByteRun {
  int32_t FailedLength;
  uint32_t RandomAfter;
};
inline FillByteRun RunOfWrongOnSomeFillBytes(uint32_t Start) {
  for (int32_t length = 8; length <= 267; ++length) {
    const uint32_t fill = NextRandom(Start, 255);
    // At length 8 the pattern covers the whole block; from 9 on byte 0 is fill.
    if (length >= 9 && (fill & 15) == 5) return {length, Start};
  }
  return {0, Start};
}

// Answers 2, as BrokenReturnsTwo, but only after 300 ms: it fails test 1 and
// draws nothing, and the candidates after it start before it is done.
inline uint8_t SlowReturnsTwo(const void*, const void*, int32_t) {
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return 2;
}

// The test pages of test 16 that ReadsPastEndAndRecordsPages was called on.
struct RecordedPages {
  std::mutex Lock;
  std::vector<const uint8_t*> Pages;
};
inline RecordedPages& TestPagesCalledOn() {
  static RecordedPages pages;
  return pages;
}

inline bool NoAccess(const uint8_t* page) {
  try {
    return QueryPageProtection(page) == PageNoAccess;
  } catch (const std::system_error&) {
    return false;  // not mapped (any more)
  }
}

// Notes every page whose start it is called on with Length 0 while both
// neighbours are without access (test 16's test pages, between their guard
// pages), then reads the byte past the first block, as BrokenReadsPastEnd:
// test 16 faults. Left to the fault guard in a sanitizer build: reading past
// the end is its whole point.
__attribute__((no_sanitize("address", "undefined"))) inline uint8_t ReadsPastEndAndRecordsPages(const void* P1, const void* P2, int32_t Length) {
  if (Length == 0) {
    RecordedPages& recorded = TestPagesCalledOn();
    const std::lock_guard<std::mutex> lock(recorded.Lock);
    for (const void* pointer : {P1, P2}) {
      const auto* page = static_cast<const uint8_t*>(pointer);
      if ((reinterpret_cast<uintptr_t>(page) & (PageSize - 1)) != 0) continue;
      if (std::find(recorded.Pages.begin(), recorded.Pages.end(), page) != recorded.Pages.end()) continue;
      if (NoAccess(page - PageSize) && NoAccess(page + PageSize)) recorded.Pages.push_back(page);
    }
    return 1;
  }
  (void)*static_cast<const volatile uint8_t*>(static_cast<const uint8_t*>(P1) + Length);
  return CompareMem(P1, P2, Length);
}

// True when the guard pages beside every recorded test page have their
// access back (a page given back to the system counts as restored).
inline bool GuardPagesOfRecordedPagesRestored() {
  RecordedPages& recorded = TestPagesCalledOn();
  const std::lock_guard<std::mutex> lock(recorded.Lock);
  for (const uint8_t* page : recorded.Pages)
    if (NoAccess(page - PageSize) || NoAccess(page + PageSize)) return false;
  return true;
}
