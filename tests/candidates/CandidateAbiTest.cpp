#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "AbiCheck.h"
#include "BrokenCandidates.h"
#include "CandidateRegistry.h"

namespace {

// Every registered candidate keeps the calling convention on every path:
// lengths through each threshold, equal and differing blocks, both pointers
// at several alignments.
TEST(CandidateAbi, EveryCandidateKeepsRegistersFlagsAndFpuState) {
  constexpr int MaxLength = 4096 + 64;
  std::vector<uint8_t> first(MaxLength + 64, 0x33);
  std::vector<uint8_t> second(MaxLength + 64, 0x33);
  std::vector<int32_t> lengths = {-10, 0, 511, 1000, 4096 + 13};
  for (int32_t n = 1; n <= 300; ++n) lengths.push_back(n);
  for (const CandidateEntry& entry : CandidateTable()) {
    int reported = 0;
    for (int32_t length : lengths) {
      for (unsigned misalign : {0u, 1u, 7u, 15u}) {
        for (bool differ : {false, true}) {
          uint8_t* const p1 = first.data() + misalign;
          uint8_t* const p2 = second.data() + (misalign * 5) % 16;
          if (differ && length > 0) p2[length - 1] ^= 0x10;
          uint8_t result = 0xEE;
          const std::string broken = CallWithAbiCheck(entry.Routine, p1, p2, length, result);
          if (differ && length > 0) p2[length - 1] ^= 0x10;
          if (!broken.empty() && reported++ < 3) {
            ADD_FAILURE() << entry.DisplayName.toStdString() << " with Length " << length
                          << (differ ? " (last byte differs)" : "") << ": " << broken;
          }
        }
      }
    }
  }
}

}  // namespace

namespace {

// The wrapper itself names what a broken callee did.
TEST(CandidateAbi, WrapperNamesWhatABrokenCalleeBroke) {
  const uint8_t block[8] = {};
  struct Case {
    CompareMemFunction Routine;
    const char* Expected;
  };
  const Case cases[] = {
      {BrokenNone, ""},
      {BrokenClobbersR13, "r13 clobbered; "},
      {BrokenSetsDirectionFlag, "direction flag left set; "},
      {BrokenLeavesMmxState, "x87/MMX state not empty (emms missing); "},
  };
  for (const Case& c : cases) {
    uint8_t result = 0;
    EXPECT_EQ(CallWithAbiCheck(c.Routine, block, block, 8, result), c.Expected);
    EXPECT_EQ(result, 1);
  }
}

}  // namespace
