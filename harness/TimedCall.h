// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "HardwareCounters.h"

// Times Body(Context) as the benchmark times a workload: the counter is
// read right before and right after it, under one fault guard. Returns the
// elapsed ticks. Throws ProcessorFault when Body faults and HarnessError
// ("QueryPerformanceCounter failed", "Tick counter wrapped around") when the
// counter fails or runs backwards.
//
// NOTE: as for RunFaultGuarded, Body must own nothing that needs a destructor.
int64_t TimeFaultGuarded(void (*Body)(void* Context), void* Context);

// What one timed span saw: the performance counter's ticks and, where the
// kernel gives them, the processor's cycles and instructions.
struct TimedSpan {
  int64_t Ticks = 0;
  HardwareCounters::Reading Counted;
};

// As TimeFaultGuarded, with Counters read right outside the clock's reads,
// inside the same guard: the clock and the counters see the same calls, and
// every program that measures brackets its work this way.
TimedSpan TimeAndCountFaultGuarded(const HardwareCounters& Counters, void (*Body)(void* Context), void* Context);
