// SPDX-License-Identifier: MIT
// The guard pages of test 16 and its sweeps: blocks placed against a page that
// faults on any access, so a read outside the blocks ends in a fault.
#include <cstdlib>
#include <new>

#include "FaultGuard.h"
#include "GuardPageLayout.h"
#include "PageProtection.h"
#include "ValidationSuite.h"

// Arming: a block of GuardBlockSize from the heap; the pages at
// Base + FirstGuardPage and Base + SecondGuardPage (Base = Block rounded down
// to a page) get Protection, and the second page's previous protection is
// stored back into Protection. The test page Base + TestPage lies between
// them; all three pages lie inside the block. Disarming gives both pages the
// saved protection and frees the block.
uint8_t* ValidationSuite::GuardPages(void*& Block, uint32_t& Protection) {
  const bool arming = (Protection & 1) != 0;
  if (arming) {
    Block = std::malloc(GuardBlockSize);
    if (Block == nullptr) throw std::bad_alloc();
  }
  uint8_t* const base =
      reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(Block) & ~uintptr_t{PageSize - 1});
  const uint32_t requested = Protection;
  uint32_t firstPrevious = 0;
  try {
    firstPrevious = ChangePageProtection(base + FirstGuardPage, requested);
    Protection = ChangePageProtection(base + SecondGuardPage, requested);
  } catch (...) {
    if (arming) {
      // Leave nothing protected behind and give the block back.
      if (firstPrevious != 0) ChangePageProtection(base + FirstGuardPage, firstPrevious);
      std::free(Block);
      Block = nullptr;
    }
    throw;
  }
  if (!arming) {
    std::free(Block);
    Block = nullptr;
  }
  return base + TestPage;
}

namespace {

// The arguments of the call in progress; read after a fault to report it.
struct SweepCall {
  uint8_t* Base1;
  uint8_t* Base2;
  int32_t FirstLength;
  uint8_t* P1 = nullptr;
  uint8_t* P2 = nullptr;
  int32_t Length = 0;
  bool Failed = false;
};

// An even base is a test page's first byte, an odd one its last byte.
inline uint8_t* Place(uint8_t* base, int32_t distance, int32_t length) {
  if ((reinterpret_cast<uintptr_t>(base) & 1) == 0) return base + distance;
  return base + 1 - distance - length;
}

inline void WriteCountingBytes(uint8_t* block, int32_t length) {
  for (int32_t n = length - 1; n >= 0; --n) block[n] = static_cast<uint8_t>(n);
}

void RunSweep(SweepCall& call, CompareMemFunction candidate) {
  for (int32_t L = call.FirstLength; L <= call.FirstLength + 31; ++L) {
    for (int32_t i = 0; i <= 31; ++i) {
      uint8_t* const p1 = Place(call.Base1, i, L);
      WriteCountingBytes(p1, L);
      for (int32_t j = 0; j <= 31; ++j) {
        uint8_t* const p2 = Place(call.Base2, j, L);
        WriteCountingBytes(p2, L);
        call.P1 = p1;
        call.P2 = p2;
        call.Length = L;
        if (candidate(p1, p2, L) == 0) {
          call.Failed = true;
          return;
        }
      }
    }
  }
}

}  // namespace

bool ValidationSuite::GuardPageSweep(uint8_t* Base1, uint8_t* Base2, int32_t FirstLength) {
  SweepCall call{Base1, Base2, FirstLength};
  auto sweep = [&call, this] { RunSweep(call, candidate_); };
  try {
    RunFaultGuarded(sweep);
  } catch (const ProcessorFault&) {
    call.Failed = true;
  }
  if (call.Failed) {
    ReportValidationFailure(16, call.P1, call.P2, call.Length);
    return false;
  }
  return true;
}

void ValidationSuite::DisarmGuardPages() {
  for (GuardedBlock* guard : {&guard1_, &guard2_}) {
    if (guard->Block != nullptr) GuardPages(guard->Block, guard->Protection);
  }
}
