// SPDX-License-Identifier: MIT
// The sixteen validation tests, in the order and with the bodies that define
// them: each is written out on its own, look-alikes included, so that a test
// reads as its definition and the failure report names its own number.
#include <cstring>

#include "GuardPageLayout.h"
#include "PageProtection.h"
#include "Random.h"
#include "ValidationSuite.h"

namespace {

// Checks a candidate's answer through Call on prepared blocks, 1 meaning equal and 0 different.
// Where the fill settles the answer, a test states it outright; tests 2, 3, 13, 14 and 15 ask
// CompareMem with the same arguments instead. The first fifteen work on the members a_ and b_ and
// call Reset before using them. They stop at the first mismatch, while the blocks still hold the
// failing bytes for ReportValidationFailure. The last one sweeps guard pages and disarms them
// before returning.
void Fill(std::vector<uint8_t>& block, uint8_t value) {
  std::memset(block.data(), value, block.size());
}

// The size comes from the source alone, so the target must already hold at least that many bytes;
// callers resize both blocks to the same length first.
void Copy(std::vector<uint8_t>& to, const std::vector<uint8_t>& from) {
  std::memcpy(to.data(), from.data(), from.size());
}

}  // namespace

bool ValidationSuite::ValidationTest1() {
  Reset(a_, 2);
  Reset(b_, 2);
  Fill(a_, 0x58);
  Fill(b_, 0x58);
  if (Call(a_.data(), b_.data(), 2) != 1) {
    ReportValidationFailure(1, a_.data(), b_.data(), 2);
    return false;
  }
  return true;
}

bool ValidationSuite::ValidationTest2() {
  Reset(a_, 6);
  Reset(b_, 6);
  Fill(a_, 0x58);
  Fill(b_, 0x58);
  const uint8_t expected = CompareMem(a_.data(), b_.data(), 0);
  if (Call(a_.data(), b_.data(), 0) != expected) {
    // The report gets the block size 6, not the compared length 0.
    ReportValidationFailure(2, a_.data(), b_.data(), 6);
    return false;
  }
  return true;
}

bool ValidationSuite::ValidationTest3() {
  Reset(a_, 6);
  // Both arguments are the same pointer, so the block needs no fill: it equals itself whatever it
  // holds.
  const uint8_t expected = CompareMem(a_.data(), a_.data(), 6);
  if (Call(a_.data(), a_.data(), 6) != expected) {
    ReportValidationFailure(3, a_.data(), a_.data(), 6);
    return false;
  }
  return true;
}

bool ValidationSuite::ValidationTest4() {
  Reset(a_, 10);
  Reset(b_, 10);
  Fill(a_, 0x58);
  Fill(b_, 0x58);
  if (Call(a_.data(), b_.data(), -10) != 1) {
    ReportValidationFailure(4, a_.data(), b_.data(), 10);
    return false;
  }
  return true;
}

bool ValidationSuite::ValidationTest5() {
  Reset(a_, 10);
  Reset(b_, 10);
  Fill(a_, 0x58);
  Fill(b_, 0x41);
  // The blocks differ in every byte, yet 1 is expected: a negative length compares nothing. A
  // candidate that took -10 as 10 would pass test 4, whose blocks are equal, and fail here.
  if (Call(a_.data(), b_.data(), -10) != 1) {
    ReportValidationFailure(5, a_.data(), b_.data(), 10);
    return false;
  }
  return true;
}

bool ValidationSuite::ValidationTest6() {
  Reset(a_, 10);
  Reset(b_, 10);
  Fill(a_, 0x58);
  Copy(b_, a_);
  if (Call(a_.data(), b_.data(), 10) != 1) {
    ReportValidationFailure(6, a_.data(), b_.data(), 10);
    return false;
  }
  return true;
}

bool ValidationSuite::ValidationTest7() {
  Reset(a_, 0);
  Reset(b_, 0);
  for (int32_t L = 1; L <= 1000; ++L) {
    // Growing a vector may move its storage, so data() is fetched again for each length.
    a_.resize(L);
    b_.resize(L);
    Fill(a_, 0x23);
    Copy(b_, a_);
    if (Call(a_.data(), b_.data(), L) != 1) {
      ReportValidationFailure(7, a_.data(), b_.data(), L);
      return false;
    }
  }
  return true;
}

bool ValidationSuite::ValidationTest8() {
  Reset(a_, 0);
  Reset(b_, 0);
  for (int32_t L = 1; L <= 1000; ++L) {
    a_.resize(L);
    b_.resize(L);
    Fill(a_, 0x23);
    Fill(b_, 0x28);
    if (Call(a_.data(), b_.data(), L) != 0) {
      ReportValidationFailure(8, a_.data(), b_.data(), L);
      return false;
    }
  }
  return true;
}

bool ValidationSuite::ValidationTest9() {
  Reset(a_, 0);
  Reset(b_, 0);
  for (int32_t L = 100000; L >= 1; --L) {
    a_.resize(L);
    b_.resize(L);
    Fill(a_, 0x31);
    Copy(b_, a_);
    // Only the last byte differs, which a candidate that drops the tail of a length would miss.
    // The change must follow Copy, which would overwrite it.
    b_[L - 1] = 0x68;
    if (Call(a_.data(), b_.data(), L) != 0) {
      ReportValidationFailure(9, a_.data(), b_.data(), L);
      return false;
    }
  }
  return true;
}

bool ValidationSuite::ValidationTest10() {
  Reset(a_, 0);
  Reset(b_, 0);
  for (int32_t L = 3000; L >= 2; --L) {
    a_.resize(L);
    b_.resize(L);
    Fill(a_, 0x61);
    Copy(b_, a_);
    for (int32_t i = 1; i <= L; ++i) {
      // Changes pile up from the end, as nothing restores them within one length: for L = 4, i = 1
      // changes index 3, and i = 2 leaves 2 and 3 changed.
      b_[L - i] = 0x73;
      if (Call(a_.data(), b_.data(), L) != 0) {
        ReportValidationFailure(10, a_.data(), b_.data(), L);
        return false;
      }
    }
  }
  return true;
}

bool ValidationSuite::ValidationTest11() {
  Reset(a_, 0);
  Reset(b_, 0);
  for (int32_t L = 300; L >= 2; --L) {
    a_.resize(L);
    b_.resize(L);
    Fill(a_, 0x41);
    Copy(b_, a_);
    for (int32_t i = 1; i <= L; ++i) {
      b_[L - i] = 0x51;
      if (Call(a_.data(), b_.data(), L) != 0) {
        ReportValidationFailure(11, a_.data(), b_.data(), L);
        return false;
      }
      // Undoing the change keeps exactly one differing byte per call, unlike test 10, so each
      // position must be noticed on its own.
      b_[L - i] = 0x41;
    }
  }
  return true;
}

bool ValidationSuite::ValidationTest12() {
  Reset(a_, 0);
  Reset(b_, 0);
  for (int32_t L = 100; L >= 2; --L) {
    a_.resize(L);
    b_.resize(L);
    Fill(a_, 0x41);
    Copy(b_, a_);
    for (int32_t s = 0; s <= L - 1; ++s) {
      for (int32_t k = 0; k <= L - s - 1; ++k) {
        // The changed run starts at s and has L - s - k bytes, ending at L - k. For L = 5 and s =
        // 1, k = 0 changes indexes 1 to 4 and k = 3 only index 1. It is never empty, so the answer
        // is 0 throughout.
        std::memset(a_.data() + s, 0x51, static_cast<size_t>(L - s - k));
        if (Call(a_.data(), b_.data(), L) != 0) {
          ReportValidationFailure(12, a_.data(), b_.data(), L);
          return false;
        }
        // b_ is never changed after the fill, so it serves as the clean copy for the next run.
        Copy(a_, b_);
      }
    }
  }
  return true;
}

bool ValidationSuite::ValidationTest13() {
  Reset(a_, 0);
  Reset(b_, 0);
  for (int32_t L = 113; L >= 2; --L) {
    a_.resize(L);
    b_.resize(L);
    Fill(a_, 0x41);
    Copy(b_, a_);
    for (int32_t s = 0; s <= L - 1; ++s) {
      for (int32_t k = 0; k <= L - s - 1; ++k) {
        for (int32_t o = 0; o <= L - 1; ++o) {
          std::memset(a_.data() + s, 0x51, static_cast<size_t>(L - s - k));
          const uint8_t* p1 = a_.data() + o;
          const uint8_t* p2 = b_.data() + o;
          // The run may end before offset o, leaving equal ranges, so the answer can't be fixed in
          // advance. With L = 5, s = 0 and k = 3 the run covers indexes 0 and 1: o = 1 still sees
          // a difference, o = 2 does not. As o stays below L, at least one byte is compared.
          const uint8_t expected = CompareMem(p1, p2, L - o);
          if (Call(p1, p2, L - o) != expected) {
            ReportValidationFailure(13, p1, p2, L - o);
            return false;
          }
          Copy(a_, b_);
        }
      }
    }
  }
  return true;
}

bool ValidationSuite::ValidationTest14() {
  Reset(a_, 0);
  Reset(b_, 0);
  for (int32_t L = 4; L <= 167; ++L) {
    a_.resize(L);
    b_.resize(L);
    Fill(a_, 0xFF);
    Fill(b_, 0xFF);
    // Only the last four bytes vary; the 0xFF bytes before them are equal in both blocks. L starts
    // at 4 so that this pointer never falls before the block.
    uint8_t* const a = a_.data() + (L - 4);
    uint8_t* const b = b_.data() + (L - 4);
    for (uint8_t v1 = 0; v1 <= 2; ++v1)
      for (uint8_t v2 = 0; v2 <= 2; ++v2)
        for (uint8_t v3 = 0; v3 <= 2; ++v3)
          for (uint8_t v4 = 0; v4 <= 2; ++v4)
            for (uint8_t v5 = 0; v5 <= 2; ++v5)
              for (uint8_t v6 = 0; v6 <= 10; ++v6)
                for (uint8_t v7 = 0; v7 <= 10; ++v7)
                  for (uint8_t v8 = 0; v8 <= 10; ++v8) {
                    // Odd-numbered values go to a_, even-numbered ones to b_. Each length takes
                    // 3^5 x 11^3 = 323,433 combinations, of which 3 x 3 x 3 x 11 = 297 make the
                    // blocks equal.
                    a[0] = v1;
                    b[0] = v2;
                    a[1] = v3;
                    b[1] = v4;
                    a[2] = v5;
                    b[2] = v6;
                    a[3] = v7;
                    b[3] = v8;
                    const uint8_t expected = CompareMem(a_.data(), b_.data(), L);
                    if (Call(a_.data(), b_.data(), L) != expected) {
                      ReportValidationFailure(14, a_.data(), b_.data(), L);
                      return false;
                    }
                  }
  }
  return true;
}

bool ValidationSuite::ValidationTest15() {
  Reset(a_, 0);
  Reset(b_, 0);
  for (int32_t L = 8; L <= 267; ++L) {
    a_.resize(L);
    b_.resize(L);
    const uint8_t r = static_cast<uint8_t>(NextRandom(random_, 255));
    // Both blocks get the same drawn value, so the bytes before the last eight never decide the
    // answer.
    Fill(a_, r);
    Fill(b_, r);
    uint8_t* const a = a_.data() + (L - 8);
    uint8_t* const b = b_.data() + (L - 8);
    // Sixteen one-bit counters w1 (outermost) to w16 (innermost): w1 is the
    // highest bit of the pattern.
    for (uint32_t pattern = 0; pattern < 65536; ++pattern) {
      for (int j = 0; j < 8; ++j) {
        // Each pair of bits, from the top, feeds one position of both blocks. Pattern 0x8000 gives
        // a[0] = 1 and b[0] = 0, a difference; 0xC000 sets both to 1, so the blocks are equal.
        a[j] = (pattern >> (15 - 2 * j)) & 1;
        b[j] = (pattern >> (14 - 2 * j)) & 1;
      }
      const uint8_t expected = CompareMem(a_.data(), b_.data(), L);
      if (Call(a_.data(), b_.data(), L) != expected) {
        ReportValidationFailure(15, a_.data(), b_.data(), L);
        return false;
      }
    }
  }
  return true;
}

bool ValidationSuite::ValidationTest16() {
  guard1_.Protection = PageNoAccess;
  uint8_t* const t1 = GuardPages(guard1_.Block, guard1_.Protection);
  guard2_.Protection = PageNoAccess;
  uint8_t* const t2 = GuardPages(guard2_.Block, guard2_.Protection);
  bool passed = true;
  for (int32_t firstLength : {0, 32, 64, 256}) {
    // Four placements pair the start and the TestPageLastByte offset of each area; && skips the
    // remaining ones after a failure.
    passed = GuardPageSweep(t1, t2, firstLength) && GuardPageSweep(t1, t2 + TestPageLastByte, firstLength) &&
             GuardPageSweep(t1 + TestPageLastByte, t2, firstLength) &&
             GuardPageSweep(t1 + TestPageLastByte, t2 + TestPageLastByte, firstLength);
    // Leaves the loop instead of returning, so that DisarmGuardPages runs after a failed sweep
    // too.
    if (!passed) break;
  }
  DisarmGuardPages();
  return passed;
}
