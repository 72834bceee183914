// SPDX-License-Identifier: MIT
#include "TimedCall.h"

#include "FaultGuard.h"
#include "HarnessError.h"
#include "PerformanceCounter.h"

namespace {

// A counter failure cannot throw from inside the guard (the guard must
// restore its handlers), so it is recorded here and raised afterwards.
struct TimedBody {
  void (*Body)(void*);
  void* Context;
  const HardwareCounters* Counters = nullptr;  // none for the benchmark's own runs
  HardwareCounters::Reading Before;
  HardwareCounters::Reading After;
  int64_t Start = 0;
  int64_t Stop = 0;
  bool CounterFailed = false;
};

// The guarded part: the counter reads enclose the body alone, the hardware
// counters' reads enclose those.
void RunTimed(void* Context) {
  TimedBody& timed = *static_cast<TimedBody*>(Context);
  if (timed.Counters != nullptr) timed.Before = timed.Counters->Read();
  if (!QueryPerformanceCounter(timed.Start)) {
    timed.CounterFailed = true;
    return;
  }
  timed.Body(timed.Context);
  if (!QueryPerformanceCounter(timed.Stop)) timed.CounterFailed = true;
  if (timed.Counters != nullptr) timed.After = timed.Counters->Read();
}

int64_t ElapsedTicks(const TimedBody& timed) {
  if (timed.CounterFailed) throw HarnessError("QueryPerformanceCounter failed");
  // Unsigned subtraction: a wild counter must not make this undefined.
  const auto elapsed =
      static_cast<int64_t>(static_cast<uint64_t>(timed.Stop) - static_cast<uint64_t>(timed.Start));
  if (elapsed < 0) throw HarnessError("Tick counter wrapped around");
  return elapsed;
}

}  // namespace

int64_t TimeFaultGuarded(void (*Body)(void* Context), void* Context) {
  TimedBody timed{Body, Context, nullptr, {}, {}};
  RunFaultGuarded(RunTimed, &timed);
  return ElapsedTicks(timed);
}

TimedSpan TimeAndCountFaultGuarded(const HardwareCounters& Counters, void (*Body)(void* Context), void* Context) {
  TimedBody timed{Body, Context, &Counters, {}, {}};
  RunFaultGuarded(RunTimed, &timed);
  return {ElapsedTicks(timed),
          {timed.After.Cycles - timed.Before.Cycles, timed.After.Instructions - timed.Before.Instructions}};
}
