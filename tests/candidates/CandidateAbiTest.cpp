// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "AbiCheck.h"
#include "BrokenCandidates.h"
#include "CandidateRegistry.h"

namespace {

// Every registered candidate keeps the calling convention on every path:
// lengths through each threshold, equal and differing blocks, both pointers
// at several alignments.
TEST(CandidateAbi, EveryCandidateKeepsRegistersFlagsAndFpuState) {
  AbiSweep sweep;
  for (const CandidateEntry& entry : CandidateTable()) {
    if (!sweep.Sweep(entry.Routine)) {
      ADD_FAILURE() << entry.DisplayName.toStdString() << ": " << sweep.Violation();
    }
  }
}

// The sweep stops at the first offending call and names it.
TEST(CandidateAbi, SweepNamesTheBrokenRegisterAndTheCall) {
  AbiSweep sweep;
  EXPECT_TRUE(sweep.Sweep(BrokenNone));
  EXPECT_EQ(sweep.Violation(), "");
  EXPECT_FALSE(sweep.Sweep(BrokenClobbersR13));
  EXPECT_EQ(sweep.Violation(),
            "r13 clobbered, with Length -10, P1 offset 0, P2 offset 0, equal blocks");
  EXPECT_FALSE(sweep.Sweep(BrokenLeavesMmxState));
  EXPECT_EQ(sweep.Violation().rfind("x87/MMX state not empty (emms missing), with Length ", 0), 0u);
  EXPECT_TRUE(sweep.Sweep(BrokenNone)) << "a clean sweep after a broken one";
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
