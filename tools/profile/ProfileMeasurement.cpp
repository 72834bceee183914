// SPDX-License-Identifier: MIT
#include "ProfileMeasurement.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "BlockWalk.h"
#include "FaultGuard.h"
#include "HardwareCounters.h"
#include "PerformanceCounter.h"
#include "RoundOrder.h"
#include "SpoiledPoints.h"
#include "TimedCall.h"

namespace {

constexpr int64_t MostCallsPerBatch = int64_t(1) << 32;

int64_t Now() {
  int64_t ticks = 0;
  if (!QueryPerformanceCounter(ticks)) throw std::runtime_error("QueryPerformanceCounter failed");
  return ticks;  // nanoseconds: the counter's frequency is 1,000,000,000
}

// One timed batch: what the clock, and the counters where there are any,
// saw around Calls calls.
struct Batch {
  int64_t Ns = 0;
  uint64_t Cycles = 0;
  int64_t Equal = 0;
};

// What one batch calls: the walk, held outside the guarded region.
struct BatchCalls {
  CompareMemFunction Routine;
  BlockWalk& Walk;
  int32_t Length;
  int64_t Calls;
  int64_t Equal = 0;
};

void CallBatch(void* Context) {
  BatchCalls& batch = *static_cast<BatchCalls*>(Context);
  batch.Equal = CallThroughWalk(batch.Routine, batch.Walk, batch.Length, batch.Calls);
}

class Timer {
 public:
  Timer(BlockWalk& Walk, int32_t Length, const HardwareCounters& Counters)
      : walk_(Walk), length_(Length), counters_(Counters) {}

  // The guard's own set-up lies outside the clock reads, and the counters
  // are read in the same bracket as the clock (as tessarine-rank reads them).
  Batch Time(CompareMemFunction Routine, int64_t Calls) {
    BatchCalls calls{Routine, walk_, length_, Calls};
    const TimedSpan span = TimeAndCountFaultGuarded(counters_, CallBatch, &calls);
    return {span.Ticks, span.Counted.Cycles, calls.Equal};
  }

 private:
  BlockWalk& walk_;
  int32_t length_;
  const HardwareCounters& counters_;
};

// Calls for a batch of about TargetNs: grows a trial batch until it lasts a
// quarter of that, then scales. Warms the routine's code and data up too.
int64_t CalibrateCalls(Timer& Timing, CompareMemFunction Routine, double TargetNs, bool& Wrong,
                       int64_t ExpectedPerCall) {
  // With a target of 2,000,000 ns and 10 ns per call, the trials run 1, 16, 256, 4096, 16384 and
  // 65536 calls. The last takes 655,360 ns, over a quarter of the target, so the result is 65536 *
  // 2,000,000 / 655,360 = 200,000 calls.
  int64_t calls = 1;
  while (true) {
    const Batch batch = Timing.Time(Routine, calls);
    Wrong = Wrong || batch.Equal != calls * ExpectedPerCall;
    const double ns = double(std::max<int64_t>(batch.Ns, 1));
    if (ns >= TargetNs / 4 || calls >= MostCallsPerBatch)
      return std::clamp<int64_t>(std::llround(double(calls) * TargetNs / ns), 1, MostCallsPerBatch);
    // Below 1/64 of the target a factor of 16 still lands under a quarter of it, and below a
    // quarter a factor of 4 stays under the whole, as long as time grows with the calls.
    calls *= ns < TargetNs / 64 ? 16 : 4;
  }
}

}  // namespace

double PlannedBatchSeconds(double RemainingSeconds, double Batches) {
  if (Batches <= 0) return LongestBatch;
  // 540 s over 1,000,000 batches gives 540 us each; over 100,000 it would be 5.4 ms, cut to
  // LongestBatch. Once the time is used up the quotient is zero or negative and ShortestBatch
  // results.
  return std::clamp(RemainingSeconds / Batches, ShortestBatch, LongestBatch);
}

int CountPoints(const ProfileGrid& Grid) {
  int points = 0;
  for (const DifferencePlace place : Grid.Differences)
    for (const int32_t length : Grid.Lengths) points += PointExists(length, place);
  return points * int(Grid.Offsets.size());
}

ProfileMeasurement MeasureProfile(const std::vector<ProfileRoutine>& Routines, const ProfileGrid& Grid,
                                  ProfileBuffers& Buffers, const ProfileSettings& Settings,
                                  const ProfileProgress& Progress) {
  std::vector<CompareMemFunction> entries;
  for (const ProfileRoutine& routine : Routines) entries.push_back(routine.Routine);
  entries.push_back(EmptyCompareRoutine);
  const int count = int(entries.size());
  const int empty = count - 1;  // answers 1 at every point: never wrong

  ProfileMeasurement measurement;
  measurement.PointCount = CountPoints(Grid);
  const HardwareCounters counters;
  measurement.CountersUsed = counters.Supported();
  measurement.CounterReason = counters.Reason();
  const ProcessFaultHandlers handlers;
  RoundOrder order(Settings.Seed);
  const int64_t started = Now();
  const auto elapsed = [&] { return double(Now() - started) * 1e-9; };

  // Every point in grid order, and the order they are measured in.
  struct PointKey {
    BlockOffsets Offsets;
    DifferencePlace Place;
    int32_t Length;
  };
  std::vector<PointKey> keys;
  for (const BlockOffsets& offsets : Grid.Offsets)
    for (const DifferencePlace place : Grid.Differences)
      for (const int32_t length : Grid.Lengths)
        if (PointExists(length, place)) keys.push_back({offsets, place, length});

  const int visits = std::clamp(Settings.Visits, 1, std::max(1, Settings.Rounds));
  // The rounds of visit Visit: the rounds shared out as evenly as they go.
  const auto roundsOf = [&Settings, visits](int Visit) {
    return (Visit + 1) * Settings.Rounds / visits - Visit * Settings.Rounds / visits;
  };
  // One visit of a point: the first sets the point up and calibrates each
  // routine's batch to BatchNs; a later one warms code, data and predictors
  // again after the other points. Then the visit's rounds.
  const auto visitPoint = [&](const PointKey& key, PointFigures& point, int visit, double batchNs) {
    BlockWalk walk = Buffers.Arrange(key.Length, key.Offsets, key.Place);
    Timer timing(walk, key.Length, counters);
    const int64_t expected = key.Place == DifferencePlace::None ? 1 : 0;
    if (visit == 0) {
      point.Length = key.Length;
      point.Offsets = key.Offsets;
      point.Place = key.Place;
      point.Ns.assign(size_t(count), {});
      point.Cycles.assign(measurement.CountersUsed ? size_t(count) : 0, {});
      point.Wrong.assign(size_t(count), false);
      for (int n = 0; n < count; ++n) {
        bool wrong = false;
        point.Calls.push_back(CalibrateCalls(timing, entries[size_t(n)], batchNs, wrong, expected));
        point.Wrong[size_t(n)] = wrong && n != empty;
      }
    } else {
      for (int n = 0; n < count; ++n) timing.Time(entries[size_t(n)], point.Calls[size_t(n)]);
    }
    for (int round = 0; round < roundsOf(visit); ++round) {
      for (const int n : order.Shuffled(count)) {
        const int64_t calls = point.Calls[size_t(n)];
        const Batch batch = timing.Time(entries[size_t(n)], calls);
        if (batch.Equal != calls * expected && n != empty) point.Wrong[size_t(n)] = true;
        point.Ns[size_t(n)].push_back(double(batch.Ns) / double(calls));
        if (measurement.CountersUsed) point.Cycles[size_t(n)].push_back(double(batch.Cycles) / double(calls));
      }
    }
  };
  // A point measured once more has its visits back to back.
  const auto measurePoint = [&](size_t index, double batchNs) {
    PointFigures point;
    for (int visit = 0; visit < visits; ++visit) {
      if (Settings.BeforeVisit) Settings.BeforeVisit(int(index), visit);
      visitPoint(keys[index], point, visit, batchNs);
    }
    FindQuietRoundsOf(point);
    return point;
  };

  std::vector<std::optional<PointFigures>> results(keys.size());
  int done = 0;     // points whose first visit is done
  int visited = 0;  // visits done, of all points
  const auto interrupted = [&Settings, &measurement] {
    if (Settings.Interrupted && Settings.Interrupted()) measurement.Interrupted = true;
    return measurement.Interrupted;
  };
  // Batches per routine a point costs in all its visits, and after its first.
  const double pointBatches = Settings.Rounds + CalibrationBatches + visits - 1;
  const double laterBatches = Settings.Rounds - roundsOf(0) + visits - 1;
  // The batch length that spreads the time left over the points not begun
  // (Fresh) and the later visits owed to the points begun (Begun).
  const auto plannedBatchNs = [&](int Fresh, int Begun) {
    return 1e9 * PlannedBatchSeconds(Settings.TimeLimitSeconds - elapsed(),
                                     count * (Fresh * pointBatches + Begun * laterBatches));
  };
  // Visit by visit, each a pass over the points the first pass reached.
  // Only the first pass ends for time, at its share of the limit, so that
  // every point it reached has all its rounds by about the limit.
  const double firstShare = (roundsOf(0) + CalibrationBatches) / pointBatches;
  std::vector<int> reached;
  for (int visit = 0; visit < visits && !interrupted(); ++visit) {
    const std::vector<int> pass = visit == 0 ? order.Shuffled(int(keys.size())) : order.Shuffled(int(reached.size()));
    for (const int position : pass) {
      if (interrupted()) break;
      if (visit == 0) {
        if (done > 0 && elapsed() >= Settings.TimeLimitSeconds * firstShare) break;
        const int index = position;
        if (Settings.BeforeVisit) Settings.BeforeVisit(index, 0);
        visitPoint(keys[size_t(index)], results[size_t(index)].emplace(), 0,
                   plannedBatchNs(measurement.PointCount - done, done));
        reached.push_back(index);
        ++done;
      } else {
        const int index = reached[size_t(position)];
        if (Settings.BeforeVisit) Settings.BeforeVisit(index, visit);
        visitPoint(keys[size_t(index)], *results[size_t(index)], visit, 0);
      }
      const int index = visit == 0 ? position : reached[size_t(position)];
      if (visit == visits - 1) FindQuietRoundsOf(*results[size_t(index)]);
      // Progress in points' worth of visits.
      if (++visited % visits == 0 && Progress) Progress(visited / visits, measurement.PointCount, *results[size_t(index)]);
    }
  }
  // An interrupt leaves points short of their visits: they keep the rounds
  // they have.
  for (std::optional<PointFigures>& result : results)
    if (result && result->Ns.front().size() != size_t(Settings.Rounds)) FindQuietRoundsOf(*result);

  // The spoiled points once more, while time is left; the new measurement
  // stays unless it is spoiled too.
  std::vector<PointFigures*> measured;
  for (std::optional<PointFigures>& result : results)
    if (result) measured.push_back(&*result);
  JudgePoints(measured);
  std::vector<size_t> spoiled;
  for (size_t n = 0; n < results.size(); ++n)
    if (results[n] && results[n]->Spoiled) spoiled.push_back(n);
  for (size_t n = 0; n < spoiled.size() && elapsed() < Settings.TimeLimitSeconds && !interrupted(); ++n) {
    const double batchNs = plannedBatchNs(int(spoiled.size() - n), 0);
    PointFigures& first = *results[spoiled[n]];
    PointFigures kept = first;
    first = measurePoint(spoiled[n], batchNs);
    first.Measured = 2;
    ++measurement.Remeasured;
    JudgePoints(measured);
    if (first.Spoiled) {
      first = std::move(kept);
      first.Measured = 2;
      JudgePoints(measured);
    }
  }
  for (std::optional<PointFigures>& result : results)
    if (result) measurement.Points.push_back(std::move(*result));
  measurement.Seconds = elapsed();
  return measurement;
}
