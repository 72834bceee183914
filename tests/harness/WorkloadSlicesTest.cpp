// SPDX-License-Identifier: MIT
// The slices of the three workloads, seen from inside: a recording routine
// folds every call (offsets, length, generator state, the changed bytes of
// both buffers) into a fingerprint, once through the whole workload and once
// through its slices run one after the other.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "BrokenCandidates.h"
#include "CandidateRegistry.h"
#include "FaultGuard.h"
#include "HarnessError.h"
#include "PerformanceCounter.h"
#include "Random.h"
#include "SavedGlobalState.h"
#include "SliceTiming.h"
#include "WorkloadSlices.h"

namespace {

// Checks the arithmetic that cuts a workload into slices, then the slices themselves, then their
// timing. AdvanceRandomState is compared with drawing one by one, since CutWorkload's start states
// must agree with it. The fixture puts Recorder::Routine into CurrentCandidate, so each call a
// workload or slice makes is folded into static fields, and Taken reads the result and resets
// them. The TimeSlice tests use real and broken routines instead and look at what is left in the
// slot and the buffers.
uint32_t Stepped(uint32_t state, uint64_t draws) {
  for (uint64_t n = 0; n < draws; ++n) NextRandom(state, 0);
  return state;
}

TEST(AdvanceRandomState, JumpsAsDrawingWould) {
  // The states the benchmark's own tests know.
  EXPECT_EQ(AdvanceRandomState(0, 120000006), 1349832002u);
  // 12600 draws are one large workload: 4 steps of 3150 draws.
  EXPECT_EQ(AdvanceRandomState(0, 12600), 1580802632u);
  // 19125 draws are one medium workload, 51 steps of 375 draws, so this is the state after two of
  // them.
  EXPECT_EQ(AdvanceRandomState(1349832002, 2 * 19125), 3059496080u);
  for (uint64_t draws : {0ull, 1ull, 2ull, 3ull, 1000ull, 65537ull}) {
    SCOPED_TRACE(draws);
    EXPECT_EQ(AdvanceRandomState(123456789, draws), Stepped(123456789, draws));
  }
}

TEST(WorkloadShape, CountsOfTheWholeWorkloads) {
  const WorkloadShape& small = ShapeOf(WorkloadKind::Small);
  const WorkloadShape& medium = ShapeOf(WorkloadKind::Medium);
  const WorkloadShape& large = ShapeOf(WorkloadKind::Large);
  // 20000001 steps of 2 calls each.
  EXPECT_EQ(small.Steps * small.CallsPerStep, 40000002);
  EXPECT_EQ(medium.Steps * medium.CallsPerStep, 9792000);
  EXPECT_EQ(large.Steps * large.CallsPerStep, 5040);
  EXPECT_EQ(medium.StartState, 1349832002u);
  EXPECT_EQ(medium.DrawsPerStep, 375u);
  EXPECT_EQ(large.DrawsPerStep, 3150u);
  EXPECT_EQ(std::string(large.Name), "large");
}

TEST(CutWorkload, ConsecutiveSlicesThatCoverTheWorkloadAndNoShortOne) {
  struct Case {
    WorkloadKind Kind;
    int32_t StepsPerSlice;
    size_t Slices;
    int32_t LastSteps;
  };
  // A remainder joins the last slice instead of making a short one: 20000001 steps by 50000 give
  // 400 slices, the last with 50001, and 51 by 5 give 10, the last with 6. A slice size above the
  // whole workload gives one slice with all steps.
  const Case cases[] = {{WorkloadKind::Small, 50000, 400, 50001},  {WorkloadKind::Small, 20000001, 1, 20000001},
                        {WorkloadKind::Small, 30000000, 1, 20000001}, {WorkloadKind::Medium, 1, 51, 1},
                        {WorkloadKind::Medium, 5, 10, 6},           {WorkloadKind::Large, 1, 4, 1},
                        {WorkloadKind::Large, 3, 1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ShapeOf(c.Kind).Name) + " by " + std::to_string(c.StepsPerSlice));
    const std::vector<WorkloadSlice> slices = CutWorkload(c.Kind, c.StepsPerSlice);
    ASSERT_EQ(slices.size(), c.Slices);
    EXPECT_EQ(slices.back().Steps, c.LastSteps);
    int32_t next = 0;
    double shares = 0;
    for (const WorkloadSlice& slice : slices) {
      EXPECT_EQ(slice.First, next);
      // The minimum matters for the row by 30000000, where the only slice has fewer steps than
      // asked for.
      EXPECT_GE(slice.Steps, std::min(c.StepsPerSlice, ShapeOf(c.Kind).Steps));
      next += slice.Steps;
      shares += slice.Share();
    }
    EXPECT_EQ(next, ShapeOf(c.Kind).Steps);
    EXPECT_NEAR(shares, 1.0, 1e-12);
  }
  // The second slice starts where 50000 steps of 6 draws each leave the state.
  EXPECT_EQ(CutWorkload(WorkloadKind::Small, 50000)[1].State, AdvanceRandomState(0, 6 * 50000));
  EXPECT_THROW(CutWorkload(WorkloadKind::Large, 0), std::invalid_argument);
  EXPECT_EQ(DefaultStepsPerSlice(WorkloadKind::Small), 50000);
}

// Every call of a run folded into one 64-bit fingerprint, in order.
struct Recorder {
  // The fields are static because a candidate is a plain function pointer and Routine gets no
  // object to record into.
  static inline const uint8_t* Buffer1 = nullptr;
  static inline const uint8_t* Buffer2 = nullptr;
  static inline uint64_t Fingerprint = 0;
  static inline uint64_t Calls = 0;

  static void Fold(uint64_t value) {
    // FNV-1a over 64-bit words: any change of order or value changes it.
    Fingerprint = (Fingerprint ^ value) * 0x100000001B3u;
  }

  // The nonzero bytes among the first Count of a buffer: where the
  // workloads change bytes (small: below 200; medium, large: below Length).
  static void FoldChangedBytes(const uint8_t* buffer, int64_t count) {
    // Whole words of zeros are skipped eight bytes at a time, as this scan runs twice in every
    // recorded call. A changed byte is folded together with its position: 0x41 at offset 3 gives
    // 0x341. The second loop takes the up to seven bytes left over.
    int64_t n = 0;
    for (; n + 8 <= count; n += 8) {
      uint64_t word;
      std::memcpy(&word, buffer + n, 8);
      if (word == 0) continue;
      for (int64_t k = n; k < n + 8; ++k)
        if (buffer[k] != 0) Fold(static_cast<uint64_t>(k) << 8 | buffer[k]);
    }
    for (; n < count; ++n)
      if (buffer[n] != 0) Fold(static_cast<uint64_t>(n) << 8 | buffer[n]);
  }

  static uint8_t Routine(const void* p1, const void* p2, int32_t length) {
    const int64_t offset1 = static_cast<const uint8_t*>(p1) - Buffer1;
    const int64_t offset2 = static_cast<const uint8_t*>(p2) - Buffer2;
    // Offsets 3 and 5 with length 100 give 0x30500000064. The length goes through uint32_t so that
    // a negative one cannot extend its sign over the offsets.
    Fold(static_cast<uint64_t>(offset1) << 40 | static_cast<uint64_t>(offset2) << 32 | static_cast<uint32_t>(length));
    Fold(RandomState);
    const int64_t scanned = std::max<int64_t>(length, 200);
    FoldChangedBytes(Buffer1, scanned);
    // This marker separates the buffers: without it a byte changed in the first would fold like
    // the same byte changed in the second.
    Fold(~0ull);
    FoldChangedBytes(Buffer2, scanned);
    ++Calls;
    return 1;
  }
};

struct Recording {
  uint64_t Fingerprint;
  uint64_t Calls;
  bool operator==(const Recording&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints it when two recordings differ.
void PrintTo(const Recording& recording, std::ostream* out) {
  *out << recording.Calls << " calls, fingerprint " << std::hex << recording.Fingerprint;
}

class SliceRecording : public testing::Test {
 protected:
  void SetUp() override {
    // make_unique clears the arrays, which FoldChangedBytes relies on: it takes every nonzero byte
    // for a changed one.
    buffer1_ = std::make_unique<uint8_t[]>(BenchBufferSize);
    buffer2_ = std::make_unique<uint8_t[]>(BenchBufferSize);
    Recorder::Buffer1 = buffer1_.get();
    Recorder::Buffer2 = buffer2_.get();
    Recorder::Fingerprint = 0xCBF29CE484222325u;
    Recorder::Calls = 0;
    CurrentCandidate = Recorder::Routine;
  }
  // Resets the fingerprint to the start value of SetUp, so that recordings taken one after the
  // other can be compared. The buffers are not cleared, so a byte that a run leaves changed within
  // the scanned range shows in the next recording.
  Recording Taken() {
    const Recording taken{Recorder::Fingerprint, Recorder::Calls};
    Recorder::Fingerprint = 0xCBF29CE484222325u;
    Recorder::Calls = 0;
    return taken;
  }
  WorkloadRun Run() { return {buffer1_.get(), buffer2_.get()}; }

  Recording Whole(WorkloadKind kind) {
    WorkloadRun run = Run();
    const Workload workloads[] = {SmallWorkload, MediumWorkload, LargeWorkload};
    // As the benchmark leaves it for the medium workload; the others reset it.
    RandomState = 1349832002;
    // The kind's numeric value is the index, so the array must keep the order of the WorkloadKind
    // values.
    workloads[static_cast<int>(kind)](run);
    return Taken();
  }
  Recording Sliced(const std::vector<WorkloadSlice>& slices) {
    RandomState = 4242;  // a slice sets the state itself
    for (const WorkloadSlice& slice : slices) {
      // Each slice gets a fresh WorkloadRun; only the buffers and the global state carry over from
      // the slice before.
      WorkloadRun run = Run();
      ShapeOf(slice.Kind).Loop(run, slice.Steps, slice.State);
    }
    return Taken();
  }

  // As the first member it is built before SetUp changes the slot and the state, and destroyed
  // after both buffers.
  SavedGlobalState saved_;
  std::unique_ptr<uint8_t[]> buffer1_;
  std::unique_ptr<uint8_t[]> buffer2_;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in testing::Test a second
// time beside SliceRecording.
class EverySlicing : public SliceRecording, public testing::WithParamInterface<WorkloadKind> {};

TEST_P(EverySlicing, SlicesTogetherMakeExactlyTheWorkloadsCalls) {
  const WorkloadKind kind = GetParam();
  {
    const Recording whole = Whole(kind);
    // Without the count, two recordings that both missed calls could still be equal.
    EXPECT_EQ(whole.Calls, static_cast<uint64_t>(ShapeOf(kind).Steps * ShapeOf(kind).CallsPerStep));
    EXPECT_EQ(Sliced(CutWorkload(kind, DefaultStepsPerSlice(kind))), whole);
    // Another cut, with a remainder in the last slice.
    EXPECT_EQ(Sliced(CutWorkload(kind, kind == WorkloadKind::Small ? 333333 : 3)), whole);
  }
}

INSTANTIATE_TEST_SUITE_P(Workloads, EverySlicing, testing::ValuesIn(WorkloadKinds),
                         [](const testing::TestParamInfo<WorkloadKind>& info) {
                           return std::string(ShapeOf(info.param).Name);
                         });

TEST_F(SliceRecording, ASliceStartedElsewhereIsNotTheWorkload) {
  // The fingerprint sees a slice that starts one step late, or with the
  // state of the step before.
  std::vector<WorkloadSlice> slices = CutWorkload(WorkloadKind::Large, 1);
  const Recording whole = Sliced(slices);
  std::vector<WorkloadSlice> shifted = slices;
  // Slice 2 now draws from a state one step, 3150 draws, too early.
  shifted[2].State = slices[1].State;
  EXPECT_NE(Sliced(shifted), whole);
  std::vector<WorkloadSlice> small = CutWorkload(WorkloadKind::Small, 50000);
  const Recording first = Sliced({small[0]});
  // Six draws are one small step, so the slice starts one step late.
  small[0].State = AdvanceRandomState(small[0].State, 6);
  EXPECT_NE(Sliced({small[0]}), first);
}

TEST(TimeSlice, TimesTheSliceAndGivesTheSlotBack) {
  const SavedGlobalState saved;
  SliceBuffers buffers;
  SelectCandidate(0);
  const CompareMemFunction reference = CurrentCandidate;
  const WorkloadSlice slice = CutWorkload(WorkloadKind::Medium, 1)[7];
  const int64_t elapsed = TimeSlice(reference, slice, buffers);
  EXPECT_GT(elapsed, 0);
  EXPECT_EQ(CurrentCandidate, reference);
}

// Reports failure and leaves the counter value unwritten.
bool FailingCounter(int64_t&) { return false; }

TEST(TimeSlice, AFaultOrAFailedCounterIsAnErrorAndLeavesTheBuffersClean) {
  const SavedGlobalState saved;
  SliceBuffers buffers;
  SelectCandidate(0);
  const WorkloadSlice slice = CutWorkload(WorkloadKind::Medium, 1)[0];
  // The medium slice changes a byte before its first call.
  EXPECT_THROW(TimeSlice(BrokenFaults, slice, buffers), ProcessorFault);
  // The timed routine was BrokenFaults, so finding the first table entry here shows that the slot
  // was restored although the fault was thrown.
  EXPECT_EQ(CurrentCandidate, CandidateTable()[0].Routine);
  WorkloadRun run = buffers.Run();
  for (int32_t n = 0; n < 2000; ++n) ASSERT_EQ(run.Buffer1[n], 0) << n;
  SetPerformanceCounterSource(FailingCounter);
  try {
    TimeSlice(CandidateTable()[0].Routine, slice, buffers);
    ADD_FAILURE() << "no error";
  } catch (const HarnessError& error) {
    EXPECT_STREQ(error.what(), "QueryPerformanceCounter failed");
  }
  // The source is set for the whole process; left in place, it would fail the timings of later
  // tests too.
  SetPerformanceCounterSource(nullptr);
}

}  // namespace
