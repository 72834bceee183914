// SPDX-License-Identifier: MIT
// Each candidate here is the reference except for one wrong step, so that it
// passes the validation tests before the one that exists to catch that step,
// and quickly. Lengths of zero or less read nothing, as everywhere.
#include "WrongCandidates.h"

#include <cstring>

#include "CompareMemFunction.h"

namespace {

const uint8_t* Bytes(const void* p) { return static_cast<const uint8_t*>(p); }

uint32_t Word(const uint8_t* p) {
  uint32_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

}  // namespace

// An empty range counted as a mismatch.
uint8_t WrongAtLengthZero(const void* P1, const void* P2, int32_t Length) {
  if (Length == 0) return 0;
  return CompareMem(P1, P2, Length);
}

// A shortcut for the same block twice, with the wrong answer.
uint8_t WrongForOneBlockTwice(const void* P1, const void* P2, int32_t Length) {
  if (P1 == P2) return 0;
  return CompareMem(P1, P2, Length);
}

// A negative length counted as a mismatch.
uint8_t WrongAtANegativeLength(const void* P1, const void* P2, int32_t Length) {
  if (Length < 0) return 0;
  return CompareMem(P1, P2, Length);
}

// A negative length taken as its magnitude: the blocks are compared after all.
uint8_t WrongComparesTheMagnitudeOfANegativeLength(const void* P1, const void* P2, int32_t Length) {
  return CompareMem(P1, P2, Length < 0 ? -Length : Length);
}

// A word path from eight bytes on whose exit for equal blocks answers 0.
uint8_t WrongFromEightBytes(const void* P1, const void* P2, int32_t Length) {
  if (Length < 8) return CompareMem(P1, P2, Length);
  return 0;
}

// A block path from sixteen bytes on that answers its compare mask, 0xFF,
// for equal blocks instead of 1.
uint8_t WrongAnswersTheMaskForLongEqualBlocks(const void* P1, const void* P2, int32_t Length) {
  if (Length < 16) return CompareMem(P1, P2, Length);
  return CompareMem(P1, P2, Length) != 0 ? 0xFF : 0;
}

// The first pointer passed twice: every block equals itself.
uint8_t WrongComparesTheFirstBlockWithItself(const void* P1, const void*, int32_t Length) {
  return CompareMem(P1, P1, Length);
}

// From 1024 bytes on, whole 16-byte blocks only: the bytes after the last
// whole block go unread.
uint8_t WrongDropsTheTailOfLongBlocks(const void* P1, const void* P2, int32_t Length) {
  if (Length < 1024) return CompareMem(P1, P2, Length);
  return CompareMem(P1, P2, Length & ~15);
}

// The last byte first, then the bytes before it, one short: byte Length - 2
// is never compared.
uint8_t WrongSkipsTheNextToLastByte(const void* P1, const void* P2, int32_t Length) {
  if (Length <= 0) return 1;
  if (Bytes(P1)[Length - 1] != Bytes(P2)[Length - 1]) return 0;
  return Length == 1 ? 1 : CompareMem(P1, P2, Length - 2);
}

// Compares backwards with "below" where "not equal" was meant: a byte of the
// first block that is greater than its partner goes unnoticed.
uint8_t WrongSeesOnlyGreaterBytesInTheSecondBlock(const void* P1, const void* P2, int32_t Length) {
  for (int32_t n = Length - 1; n >= 0; --n)
    if (Bytes(P1)[n] < Bytes(P2)[n]) return 0;
  return 1;
}

// The last four bytes checked by the sum of their differences, which is also
// zero when differences in both directions cancel out.
uint8_t WrongAddsTheDifferencesOfTheLastFourBytes(const void* P1, const void* P2, int32_t Length) {
  if (Length < 4) return CompareMem(P1, P2, Length);
  if (CompareMem(P1, P2, Length - 4) == 0) return 0;
  int sum = 0;
  for (int32_t n = Length - 4; n < Length; ++n) sum += Bytes(P1)[n] - Bytes(P2)[n];
  return sum == 0 ? 1 : 0;
}

// The last eight bytes folded into one word by adding their two halves before
// the comparison: a difference in one half can cancel one in the other.
uint8_t WrongAddsTheHalvesOfTheLastEightBytes(const void* P1, const void* P2, int32_t Length) {
  if (Length < 8) return CompareMem(P1, P2, Length);
  if (CompareMem(P1, P2, Length - 8) == 0) return 0;
  const uint8_t* const a = Bytes(P1) + Length - 8;
  const uint8_t* const b = Bytes(P2) + Length - 8;
  return Word(a) + Word(a + 4) == Word(b) + Word(b + 4) ? 1 : 0;
}
