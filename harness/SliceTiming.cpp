#include "SliceTiming.h"

#include <cstring>
#include <memory>

#include "CandidateRegistry.h"
#include "FaultGuard.h"
#include "HarnessError.h"
#include "PerformanceCounter.h"

namespace {

struct TimedSlice {
  WorkloadSliceLoop Loop;
  int32_t Steps;
  uint32_t State;
  WorkloadRun Run;
  int64_t Start = 0;
  int64_t Stop = 0;
  bool CounterFailed = false;
};

void RunTimed(void* Context) {
  TimedSlice& timed = *static_cast<TimedSlice*>(Context);
  if (!QueryPerformanceCounter(timed.Start)) {
    timed.CounterFailed = true;
    return;
  }
  timed.Loop(timed.Run, timed.Steps, timed.State);
  if (!QueryPerformanceCounter(timed.Stop)) timed.CounterFailed = true;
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
    RunFaultGuarded(RunTimed, &timed);
  } catch (...) {
    CurrentCandidate = earlier;
    Buffers.Clear();
    throw;
  }
  CurrentCandidate = earlier;
  if (timed.CounterFailed) throw HarnessError("QueryPerformanceCounter failed");
  const auto elapsed =
      static_cast<int64_t>(static_cast<uint64_t>(timed.Stop) - static_cast<uint64_t>(timed.Start));
  if (elapsed < 0) throw HarnessError("Tick counter wrapped around");
  return elapsed;
}
