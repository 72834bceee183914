// SPDX-License-Identifier: MIT
// CompareMem_TRV_Pas_9: the sixteen-byte block schedule in portable code.
// Lengths below 16 byte by byte; otherwise blocks of four words from offset 0
// while a whole block remains, then the remaining bytes one at a time. One
// moving pointer into each block and two limits formed once. Compiled to
// assembly and placed in four copies by the build.
#include <cstdint>
#include <cstring>

namespace {

inline uint32_t Word(const uint8_t* p) {
  uint32_t value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

}  // namespace

extern "C" uint8_t CompareMemTRVPas9Body(const void* P1, const void* P2, int32_t Length) {
  if (Length <= 0) return 1;
  const uint8_t* p1 = static_cast<const uint8_t*>(P1);
  const uint8_t* p2 = static_cast<const uint8_t*>(P2);
  const uint8_t* const end = p1 + Length;
  if (Length >= 16) {
    const uint8_t* const lastBlock = end - 16;
    do {  // Length >= 16: the first block fits untested
      if (Word(p1) != Word(p2)) return 0;
      if (Word(p1 + 4) != Word(p2 + 4)) return 0;
      if (Word(p1 + 8) != Word(p2 + 8)) return 0;
      if (Word(p1 + 12) != Word(p2 + 12)) return 0;
      p1 += 16;
      p2 += 16;
    } while (p1 <= lastBlock);
  }
  while (p1 < end) {
    if (*p1 != *p2) return 0;
    ++p1;
    ++p2;
  }
  return 1;
}
