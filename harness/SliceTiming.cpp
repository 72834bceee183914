// SPDX-License-Identifier: MIT
#include "SliceTiming.h"

#include <cstring>
#include <memory>

#include "CandidateRegistry.h"
#include "FaultGuard.h"
#include "TimedCall.h"

namespace {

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

int64_t TimeSlice(CompareMemFunction Routine, const WorkloadSlice& Slice, SliceBuffers& Buffers) {
  const CompareMemFunction earlier = CurrentCandidate;
  CurrentCandidate = Routine;
  TimedSlice timed{ShapeOf(Slice.Kind).Loop, Slice.Steps, Slice.State, Buffers.Run()};
  try {
    const int64_t elapsed = TimeFaultGuarded(RunSlice, &timed);
    CurrentCandidate = earlier;
    return elapsed;
  } catch (const ProcessorFault&) {
    CurrentCandidate = earlier;
    Buffers.Clear();
    throw;
  } catch (...) {
    CurrentCandidate = earlier;
    throw;
  }
}
