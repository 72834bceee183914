// SPDX-License-Identifier: MIT
#include "SliceTiming.h"

#include <cstring>
#include <memory>

#include "CandidateRegistry.h"
#include "FaultGuard.h"
#include "TimedCall.h"

namespace {

// Measures one workload slice with a chosen compare routine. The slice's loop, steps and state are
// packed with the buffer pointers into one struct, which RunSlice unpacks inside the fault guard
// of TimedCall. InSlot wraps both timing variants: it puts the routine into the shared
// CurrentCandidate and restores the earlier one on return or exception.
struct TimedSlice {
  WorkloadSliceLoop Loop;
  int32_t Steps;
  uint32_t State;
  WorkloadRun Run;
};

void RunSlice(void* Context) {
  TimedSlice& timed = *static_cast<TimedSlice*>(Context);
  timed.Loop(timed.Run, timed.Steps, timed.State);
}

}  // namespace

SliceBuffers::SliceBuffers()
    : buffer1_(std::make_unique<uint8_t[]>(BenchBufferSize)), buffer2_(std::make_unique<uint8_t[]>(BenchBufferSize)) {}

void SliceBuffers::Clear() {
  std::memset(buffer1_.get(), 0, BenchBufferSize);
  std::memset(buffer2_.get(), 0, BenchBufferSize);
}

namespace {

// Runs Time with Routine in the selection slot, and gives the slot back
// however it ends; a fault may have left a changed byte in the buffers.
template <class Timing>
auto InSlot(CompareMemFunction Routine, SliceBuffers& Buffers, Timing&& Time) {
  const CompareMemFunction earlier = CurrentCandidate;
  CurrentCandidate = Routine;
  try {
    // The result is held in a local so that the slot is restored before returning.
    const auto measured = Time();
    CurrentCandidate = earlier;
    return measured;
  } catch (const ProcessorFault&) {
    CurrentCandidate = earlier;
    // Only a processor fault clears the buffers; after another error their contents stay.
    Buffers.Clear();
    throw;
  } catch (...) {
    CurrentCandidate = earlier;
    throw;
  }
}

}  // namespace

int64_t TimeSlice(CompareMemFunction Routine, const WorkloadSlice& Slice, SliceBuffers& Buffers) {
  // The struct lives in this frame, outside the guard, so a fault that jumps out of RunSlice skips
  // no destructor.
  TimedSlice timed{ShapeOf(Slice.Kind).Loop, Slice.Steps, Slice.State, Buffers.Run()};
  return InSlot(Routine, Buffers, [&timed] { return TimeFaultGuarded(RunSlice, &timed); });
}

TimedSpan TimeAndCountSlice(CompareMemFunction Routine, const WorkloadSlice& Slice, SliceBuffers& Buffers,
                            const HardwareCounters& Counters) {
  TimedSlice timed{ShapeOf(Slice.Kind).Loop, Slice.Steps, Slice.State, Buffers.Run()};
  return InSlot(Routine, Buffers, [&] { return TimeAndCountFaultGuarded(Counters, RunSlice, &timed); });
}
