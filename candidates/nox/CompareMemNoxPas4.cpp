// SPDX-License-Identifier: MIT
// CompareMem_Nox_Pas_4: the aligned-pair schedule in portable code, with two
// moving pointers and a limit address. Compiled to assembly and placed in four
// copies by the build.
#include <cstdint>
#include <cstring>

namespace {

inline uint32_t Word(const uint8_t* p) {
  uint32_t value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

inline uint16_t HalfWord(const uint8_t* p) {
  uint16_t value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

}  // namespace

extern "C" uint8_t CompareMemNoxPas4Body(const void* P1, const void* P2, int32_t Length) {
  if (Length <= 0) return 1;
  const uint8_t* p1 = static_cast<const uint8_t*>(P1);
  const uint8_t* p2 = static_cast<const uint8_t*>(P2);
  uint32_t remaining = static_cast<uint32_t>(Length);
  if (Length >= 8) {
    const uint8_t* limit = p1 + Length - 8;
    if (Word(p1) != Word(p2)) return 0;
    // Step past the first word, then round P1 down to its 4-byte boundary.
    const uintptr_t aligned = (reinterpret_cast<uintptr_t>(p1) + 4) & ~uintptr_t{3};
    p2 += aligned - reinterpret_cast<uintptr_t>(p1);
    p1 = reinterpret_cast<const uint8_t*>(aligned);
    while (p1 <= limit) {
      if (Word(p1) != Word(p2)) return 0;
      if (Word(p1 + 4) != Word(p2 + 4)) return 0;
      p1 += 8;
      p2 += 8;
      if (p1 > limit) break;
      if (Word(p1) != Word(p2)) return 0;
      if (Word(p1 + 4) != Word(p2 + 4)) return 0;
      p1 += 8;
      p2 += 8;
    }
    remaining = static_cast<uint32_t>(limit + 8 - p1);
  }
  if (remaining >= 4) {
    if (Word(p1) != Word(p2)) return 0;
    p1 += 4;
    p2 += 4;
    remaining -= 4;
  }
  if (remaining >= 2) {
    if (HalfWord(p1) != HalfWord(p2)) return 0;
    p1 += 2;
    p2 += 2;
    remaining -= 2;
  }
  if (remaining == 1 && *p1 != *p2) return 0;
  return 1;
}
