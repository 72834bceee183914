// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// Times Body(Context) as the benchmark times a workload: the counter is
// read right before and right after it, under one fault guard. Returns the
// elapsed ticks. Throws ProcessorFault when Body faults and HarnessError
// ("QueryPerformanceCounter failed", "Tick counter wrapped around") when the
// counter fails or runs backwards.
//
// NOTE: as for RunFaultGuarded, Body must own nothing that needs a destructor.
int64_t TimeFaultGuarded(void (*Body)(void* Context), void* Context);
