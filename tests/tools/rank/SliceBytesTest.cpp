// SPDX-License-Identifier: MIT
// The bytes of a slice against the calls its timed loop really makes: a
// routine in the selection slot that adds up the lengths it is given.
#include <gtest/gtest.h>

#include "CandidateRegistry.h"
#include "SliceBytes.h"
#include "SliceTiming.h"

namespace {

int64_t LengthsSeen = 0;
int64_t CallsSeen = 0;

uint8_t CountingCompare(const void*, const void*, int32_t Length) {
  LengthsSeen += Length;
  ++CallsSeen;
  return 1;
}

TEST(SliceBytes, SumsTheLengthsOfTheCallsTheSliceMakes) {
  SliceBuffers buffers;
  for (WorkloadKind kind : WorkloadKinds) {
    const std::vector<WorkloadSlice> slices = CutWorkload(kind, DefaultStepsPerSlice(kind));
    // The first slice, one inside, and the last (which takes the steps left over).
    for (const size_t n : {size_t{0}, slices.size() / 2, slices.size() - 1}) {
      const WorkloadSlice& slice = slices[n];
      SCOPED_TRACE(std::string(ShapeOf(kind).Name) + " slice " + std::to_string(n));
      LengthsSeen = CallsSeen = 0;
      const CompareMemFunction earlier = CurrentCandidate;
      CurrentCandidate = CountingCompare;
      WorkloadRun run = buffers.Run();
      ShapeOf(kind).Loop(run, slice.Steps, slice.State);
      CurrentCandidate = earlier;
      EXPECT_EQ(CallsSeen, slice.Calls());
      EXPECT_EQ(SliceBytes(slice), LengthsSeen);
    }
  }
}

}  // namespace
