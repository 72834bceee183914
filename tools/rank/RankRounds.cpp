// SPDX-License-Identifier: MIT
#include "RankRounds.h"

#include <algorithm>

#include "FaultGuard.h"
#include "HardwareCounters.h"
#include "RoundOrder.h"
#include "SliceTiming.h"

namespace {

using Clock = std::chrono::steady_clock;

// Holds either one timing of a slice or, in RunRounds, a mean built up from fractions, for which
// the fields need to be floating-point.
struct SliceMeasure {
  double Nanoseconds = 0;
  double Cycles = 0;
  double Instructions = 0;
};

// Times one slice and turns its counts into floating-point figures. A processor fault becomes a
// RoutineFailure that carries the routine's name; other exceptions pass through unchanged.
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

// A pass's order: every routine once and the first Repeats times, shuffled.
std::vector<int> PassOrder(RoundOrder& Order, size_t Count, int Repeats) {
  std::vector<int> entries(Count);
  for (size_t n = 0; n < Count; ++n) entries[n] = static_cast<int>(n);
  // Three routines with Repeats of 3 make 0, 1, 2, 0, 0 before shuffling. Repeats must be at least
  // 1, as the cast would turn a negative count into a huge one; RunRounds sees to that.
  entries.insert(entries.end(), static_cast<size_t>(Repeats - 1), 0);
  std::vector<int> order;
  for (int place : Order.Shuffled(static_cast<int>(entries.size()))) order.push_back(entries[static_cast<size_t>(place)]);
  return order;
}

}  // namespace

// After a warm-up, each round times the routines side by side on the same slices and stores one
// mean per routine and workload. The run ends by round count, time, precision or interrupt.
RankMeasurements RunRounds(const std::vector<RankedRoutine>& Routines, const RoundsPlan& Plan,
                           const std::function<bool()>& Interrupted, const RoundDone& Done) {
  const Clock::time_point start = Clock::now();
  RankMeasurements data;
  data.Seed = Plan.Seed;
  // At least one visit per workload, because the visit count is later used as a divisor and for
  // the modulo.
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

  // Warm-up: each routine runs the first slice of each workload once and the figures are dropped.
  // A routine that faults there fails before any round is recorded, and an interrupt returns data
  // with no rounds.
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

  // Slices and orders all come from this one seeded object, so an added or moved draw can change
  // what later draws give for the same seed.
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
    // With a 60 s limit, 10 rounds in 50 s and 55 s since the start, the next round is expected to
    // end at 60 s and still runs; a second later the loop ends. The first round runs regardless,
    // which also avoids dividing by zero. EndedBy is left untouched here, and StopText handles
    // that as the end by time.
    if (!Plan.Rounds && done > 0 && (now - start) + (now - roundsStart) / done > Plan.Time) break;

    RoundSliceList slices;
    // Drawn once per round and shared by all routines, so that the ratios within a round compare
    // the same work.
    for (size_t k = 0; k < WorkloadKindCount; ++k)
      for (int visit = 0; visit < data.Visits[k]; ++visit)
        slices[k].push_back(static_cast<int>(order.Draw(data.Slices[k].size())));
    const int repeats = std::max(1, Plan.FirstRoutineRepeats);
    const std::vector<int> routineOrder = PassOrder(order, count, repeats);
    // The cells are added to below, so the last round's sums have to be cleared first.
    for (std::array<SliceMeasure, WorkloadKindCount>& cells : round) cells = {};
    const int visits = *std::max_element(data.Visits.begin(), data.Visits.end());
    for (int visit = 0; visit < visits; ++visit) {
      if (Plan.BeforeVisit) Plan.BeforeVisit(done, visit);
      // The first pass uses the order that is recorded with the round; later passes draw new ones,
      // which are not stored.
      const std::vector<int> visitOrder = visit == 0 ? routineOrder : PassOrder(order, count, repeats);
      for (WorkloadKind kind : WorkloadKinds) {
        const size_t k = static_cast<size_t>(kind);
        const int kindVisits = data.Visits[k];
        // Workloads with fewer visits than the largest count sit out the remaining passes.
        if (visit >= kindVisits) continue;
        int firstSoFar = 0;  // the first routine's repeats so far in this pass
        for (int index : visitOrder) {
          const int repeat = index == 0 ? firstSoFar++ : 0;
          const int timings = index == 0 ? repeats : 1;
          // The first routine's repeats move on to the following slices: with 3 visits, visit 1
          // and 3 repeats it takes slices 1, 2 and 0. Over the whole round it times each drawn
          // slice equally often, so its mean covers the same mix as the others'.
          const int slice = slices[k][static_cast<size_t>((visit + repeat) % kindVisits)];
          const SliceMeasure measured =
              Measure(Routines[static_cast<size_t>(index)], data.Slices[k][static_cast<size_t>(slice)], buffers, counters);
          SliceMeasure& cell = round[static_cast<size_t>(index)][k];
          // The figure is the mean of the routine's timings of this workload in the round.
          const double timingsInRound = static_cast<double>(kindVisits) * timings;
          // Each timing adds its fraction of the mean: with 3 visits and 2 repeats the first
          // routine adds sixths, the others thirds.
          cell.Nanoseconds += measured.Nanoseconds / timingsInRound;
          cell.Cycles += measured.Cycles / timingsInRound;
          cell.Instructions += measured.Instructions / timingsInRound;
          if (Interrupted()) {
            data.Interrupted = true;
            data.EndedBy = RankMeasurements::End::Interrupted;
            data.Elapsed = Clock::now() - start;
            // Returns before the round is stored, so its partial sums are dropped and the data
            // holds complete rounds.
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
    // Stored together with the round's figures, so the same position refers to the same round in
    // all these lists.
    data.RoundSlices.push_back(slices);
    data.RoundOrders.push_back(routineOrder);
    data.Elapsed = Clock::now() - start;
    const int rounds = data.Rounds();
    std::chrono::duration<double> left{0};
    if (Plan.Rounds) {
      // Average time per round times the rounds to go: 10 of 25 rounds in 20 s leave 2 * 15 = 30
      // s. The elapsed time includes the warm-up.
      left = data.Elapsed / rounds * (*Plan.Rounds - rounds);
    } else {
      // Held at zero, since a round may end later than the limit.
      left = std::max(std::chrono::duration<double>(0), std::chrono::duration<double>(Plan.Time) - data.Elapsed);
    }
    // Called before the precision check, so the round that ends the run is reported as well.
    Done(data, left);
    // Asked only when no round count is set; a run by rounds isn't cut short by its precision.
    if (!Plan.Rounds && Plan.Enough && Plan.Enough(data)) {
      data.EndedBy = RankMeasurements::End::Precision;
      break;
    }
  }
  data.Elapsed = Clock::now() - start;
  return data;
}
