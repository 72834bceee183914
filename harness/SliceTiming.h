// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>

#include "CompareMemFunction.h"
#include "TimedCall.h"
#include "WorkloadSlices.h"

// The two benchmark buffers of BenchBufferSize bytes, zero-filled, owned
// outside every guarded run.
class SliceBuffers {
 public:
  SliceBuffers();
  WorkloadRun Run() { return {buffer1_.get(), buffer2_.get()}; }
  // Zeros both again; a fault may have left a changed byte behind.
  void Clear();

 private:
  std::unique_ptr<uint8_t[]> buffer1_;
  std::unique_ptr<uint8_t[]> buffer2_;
};

// Times one slice with Routine in the selection slot, as the benchmark times
// a whole workload: the counter reads enclose the slice's loop alone, under
// one fault guard. Returns the elapsed ticks of the performance counter
// (nanoseconds). Throws ProcessorFault when the routine faults and
// HarnessError when the counter fails or runs backwards.
int64_t TimeSlice(CompareMemFunction Routine, const WorkloadSlice& Slice, SliceBuffers& Buffers);

// The same, with the hardware counters read in the same bracket as the
// clock (TimeAndCountFaultGuarded).
TimedSpan TimeAndCountSlice(CompareMemFunction Routine, const WorkloadSlice& Slice, SliceBuffers& Buffers,
                            const HardwareCounters& Counters);
