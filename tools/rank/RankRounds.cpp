// SPDX-License-Identifier: MIT
#include "RankRounds.h"

#include <algorithm>

#include "FaultGuard.h"
#include "HardwareCounters.h"
#include "RoundOrder.h"
#include "SliceTiming.h"

namespace {

using Clock = std::chrono::steady_clock;

struct SliceMeasure {
  double Nanoseconds = 0;
  double Cycles = 0;
  double Instructions = 0;
};

SliceMeasure Measure(const RankedRoutine& Routine, const WorkloadSlice& Slice, SliceBuffers& Buffers,
                     const HardwareCounters& Counters) {
  try {
    const TimedSpan span = TimeAndCountSlice(Routine.Routine, Slice, Buffers, Counters);
    return {static_cast<double>(span.Ticks), static_cast<double>(span.Counted.Cycles),
            static_cast<double>(span.Counted.Instructions)};
  } catch (const ProcessorFault& fault) {
    throw RoutineFailure(Routine.Name + " faults while it is timed: " + fault.what());
  }
}

}  // namespace

RankMeasurements RunRounds(const std::vector<RankedRoutine>& Routines, const RoundsPlan& Plan,
                           const std::function<bool()>& Interrupted, const RoundDone& Done) {
  const Clock::time_point start = Clock::now();
  RankMeasurements data;
  data.Seed = Plan.Seed;
  for (size_t k = 0; k < WorkloadKindCount; ++k) data.Visits[k] = std::max(1, Plan.Visits[k]);
  for (WorkloadKind kind : WorkloadKinds)
    data.Slices[static_cast<size_t>(kind)] = CutWorkload(kind, DefaultStepsPerSlice(kind));
  const size_t count = Routines.size();
  data.Nanoseconds.assign(count, PerWorkload{});
  const HardwareCounters counters;
  if (counters.Supported()) {
    data.Cycles.assign(count, PerWorkload{});
    data.Instructions.assign(count, PerWorkload{});
  } else {
    data.CountersProblem = counters.Reason();
  }
  SliceBuffers buffers;
  // Installed once: each slice's guard then only sets its jump target.
  const ProcessFaultHandlers handlers;

  for (const RankedRoutine& routine : Routines) {
    for (WorkloadKind kind : WorkloadKinds) {
      Measure(routine, data.Slices[static_cast<size_t>(kind)][0], buffers, counters);
      if (Interrupted()) {
        data.Interrupted = true;
        data.EndedBy = RankMeasurements::End::Interrupted;
        data.Elapsed = Clock::now() - start;
        return data;
      }
    }
  }
  // The warm-up is no part of what a round takes.
  const Clock::time_point roundsStart = Clock::now();

  RoundOrder order(Plan.Seed);
  std::vector<std::array<SliceMeasure, WorkloadKindCount>> round(count);
  for (;;) {
    const int done = data.Rounds();
    if (Plan.Rounds && done >= *Plan.Rounds) {
      data.EndedBy = RankMeasurements::End::Rounds;
      break;
    }
    // By time: no round that the rounds so far say would end past the limit.
    const Clock::time_point now = Clock::now();
    if (!Plan.Rounds && done > 0 && (now - start) + (now - roundsStart) / done > Plan.Time) break;

    RoundSliceList slices;
    for (size_t k = 0; k < WorkloadKindCount; ++k)
      for (int visit = 0; visit < data.Visits[k]; ++visit)
        slices[k].push_back(static_cast<int>(order.Draw(data.Slices[k].size())));
    const std::vector<int> routineOrder = order.Shuffled(static_cast<int>(count));
    for (std::array<SliceMeasure, WorkloadKindCount>& cells : round) cells = {};
    const int visits = *std::max_element(data.Visits.begin(), data.Visits.end());
    for (int visit = 0; visit < visits; ++visit) {
      if (Plan.BeforeVisit) Plan.BeforeVisit(done, visit);
      const std::vector<int> visitOrder = visit == 0 ? routineOrder : order.Shuffled(static_cast<int>(count));
      for (int index : visitOrder) {
        for (WorkloadKind kind : WorkloadKinds) {
          const size_t k = static_cast<size_t>(kind);
          const int kindVisits = data.Visits[k];
          if (visit >= kindVisits) continue;
          const SliceMeasure measured = Measure(Routines[static_cast<size_t>(index)],
                                                data.Slices[k][static_cast<size_t>(slices[k][static_cast<size_t>(visit)])],
                                                buffers, counters);
          SliceMeasure& cell = round[static_cast<size_t>(index)][k];
          cell.Nanoseconds += measured.Nanoseconds / kindVisits;
          cell.Cycles += measured.Cycles / kindVisits;
          cell.Instructions += measured.Instructions / kindVisits;
          if (Interrupted()) {
            data.Interrupted = true;
            data.EndedBy = RankMeasurements::End::Interrupted;
            data.Elapsed = Clock::now() - start;
            return data;
          }
        }
      }
    }
    for (size_t r = 0; r < count; ++r) {
      for (size_t k = 0; k < WorkloadKindCount; ++k) {
        data.Nanoseconds[r][k].push_back(round[r][k].Nanoseconds);
        if (counters.Supported()) {
          data.Cycles[r][k].push_back(round[r][k].Cycles);
          data.Instructions[r][k].push_back(round[r][k].Instructions);
        }
      }
    }
    data.RoundSlices.push_back(slices);
    data.RoundOrders.push_back(routineOrder);
    data.Elapsed = Clock::now() - start;
    const int rounds = data.Rounds();
    std::chrono::duration<double> left{0};
    if (Plan.Rounds) {
      left = data.Elapsed / rounds * (*Plan.Rounds - rounds);
    } else {
      left = std::max(std::chrono::duration<double>(0), std::chrono::duration<double>(Plan.Time) - data.Elapsed);
    }
    Done(data, left);
    if (!Plan.Rounds && Plan.Enough && Plan.Enough(data)) {
      data.EndedBy = RankMeasurements::End::Precision;
      break;
    }
  }
  data.Elapsed = Clock::now() - start;
  return data;
}
