// SPDX-License-Identifier: MIT
#include "CrossoverSummary.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

// Turns the timings at each length into ranges of lengths led by the same routines, and each range
// into a line of text. FastestRoutines gives the tied set at one length. SummariseCrossovers
// intersects that set with the latest range's and then extends the range, folds a single odd
// length into the range before it, or opens a new one. Routines are indices in selection order
// throughout, and the sets stay sorted ascending, which the set intersection and the binary search
// need.
std::vector<int> FastestRoutines(const LengthStanding& Standing) {
  std::vector<int> fastest;
  // The anchor's median, which turns a ratio into ns. It stays 0 when no routine has a ratio of
  // exactly 1, and then the relative margin alone decides.
  double fastestNs = 0;
  for (const RoutineStanding& routine : Standing.Routines)
    if (routine.Ratio == 1 && (fastestNs == 0 || routine.MedianNs < fastestNs)) fastestNs = routine.MedianNs;
  for (size_t n = 0; n < Standing.Routines.size(); ++n) {
    const double low = Standing.Routines[n].RatioLow;
    // With an anchor of 2 ns, a lower end of 1.30 is past the 3 % margin but only 0.6 ns behind,
    // within the floor of 0.75, so the routine ties. With an anchor of 10 ns the same ratio is 3
    // ns behind and it does not.
    if (low <= 1 + TieMargin || (fastestNs > 0 && (low - 1) * fastestNs <= TieFloorNs)) fastest.push_back(int(n));
  }
  if (fastest.empty() && !Standing.Routines.empty()) {
    // Only rounding can leave the anchor itself outside: take the smallest median.
    const auto smallest = std::min_element(Standing.Routines.begin(), Standing.Routines.end(),
                                           [](const RoutineStanding& A, const RoutineStanding& B) {
                                             return A.MedianNs < B.MedianNs;
                                           });
    fastest.push_back(int(smallest - Standing.Routines.begin()));
  }
  return fastest;
}

namespace {

// The smallest ratio outside the tie; 0 when every routine ties.
double NextLead(const LengthStanding& Standing, const std::vector<int>& Fastest) {
  double lead = 0;
  for (size_t n = 0; n < Standing.Routines.size(); ++n) {
    if (std::find(Fastest.begin(), Fastest.end(), int(n)) != Fastest.end()) continue;
    const double ratio = Standing.Routines[n].Ratio;
    if (lead == 0 || ratio < lead) lead = ratio;
  }
  return lead;
}

}  // namespace

namespace {

std::vector<int> Common(const std::vector<int>& A, const std::vector<int>& B) {
  std::vector<int> common;
  std::set_intersection(A.begin(), A.end(), B.begin(), B.end(), std::back_inserter(common));
  return common;
}

// Adds to Tied the routines of More that are not among Fastest.
void AddTied(std::vector<int>& Tied, const std::vector<int>& More, const std::vector<int>& Fastest) {
  for (const int n : More)
    if (!std::binary_search(Fastest.begin(), Fastest.end(), n)) Tied.push_back(n);
  // The same routine can be tied at many lengths of a range; sorting brings its entries together
  // so that unique leaves one.
  std::sort(Tied.begin(), Tied.end());
  Tied.erase(std::unique(Tied.begin(), Tied.end()), Tied.end());
}

// Range goes on to a length whose fastest are Fastest, of whom Staying were
// among its fastest so far.
void Extend(CrossoverRange& Range, int32_t Length, const std::vector<int>& Fastest,
            const std::vector<int>& Staying, double Lead) {
  Range.To = Length;
  // Both calls must come before Fastest is overwritten: the first takes the routines that drop out
  // here, the second those that are fastest here but were not throughout. A range of {0, 1}
  // meeting a length of {1, 2} keeps {1} and notes 0 and 2 as tied at times.
  AddTied(Range.TiedAtTimes, Range.Fastest, Staying);
  AddTied(Range.TiedAtTimes, Fastest, Staying);
  Range.Fastest = Staying;
  // A lead of 0 stands for a length where every routine ties, so it must not pull the lowest lead
  // down to 0.
  if (Lead != 0) {
    Range.LeadLow = Range.LeadLow == 0 ? Lead : std::min(Range.LeadLow, Lead);
    Range.LeadHigh = std::max(Range.LeadHigh, Lead);
  }
}

}  // namespace

std::vector<CrossoverRange> SummariseCrossovers(const std::vector<LengthStanding>& Standings) {
  std::vector<CrossoverRange> ranges;
  for (const LengthStanding& standing : Standings) {
    const std::vector<int> fastest = FastestRoutines(standing);
    const double lead = NextLead(standing, fastest);
    if (!ranges.empty()) {
      const std::vector<int> staying = Common(ranges.back().Fastest, fastest);
      if (!staying.empty()) {
        Extend(ranges.back(), standing.Length, fastest, staying, lead);
        continue;
      }
    }
    // Fastest sets {0} at 16, {1} at 17 and {0} at 18 end as one range 16-18 with an interruption
    // at 17. A range of two or more lengths is never folded in this way.
    if (ranges.size() >= 2 && ranges.back().From == ranges.back().To) {
      // One length led by others, and the range before it goes on here.
      CrossoverRange& before = ranges[ranges.size() - 2];
      const std::vector<int> staying = Common(before.Fastest, fastest);
      if (!staying.empty()) {
        // The odd length is copied out before pop_back destroys it; after that, ranges.back() is
        // the earlier range. The lead measured at the odd length does not enter the joined range's
        // figures.
        before.Interruptions.push_back({ranges.back().From, ranges.back().Fastest});
        ranges.pop_back();
        Extend(ranges.back(), standing.Length, fastest, staying, lead);
        continue;
      }
    }
    ranges.push_back({standing.Length, standing.Length, fastest, {}, {}, lead, lead});
  }
  return ranges;
}

constexpr size_t MostTiedNamesShown = 3;

std::string CrossoverRangeText(const CrossoverRange& Range, const std::vector<std::string>& Names) {
  std::string lengths = std::to_string(Range.From);
  if (Range.To != Range.From) lengths += "-" + std::to_string(Range.To);
  std::string who = Range.Fastest.size() > 1 ? "tie: " : "";
  for (size_t n = 0; n < Range.Fastest.size(); ++n)
    who += (n == 0 ? "" : " = ") + Names[size_t(Range.Fastest[n])];
  // A long list says little: past a few names the count alone (the JSON has them all).
  if (Range.TiedAtTimes.size() > MostTiedNamesShown) {
    who += " (tied at times with " + std::to_string(Range.TiedAtTimes.size()) + " others)";
  } else {
    for (size_t n = 0; n < Range.TiedAtTimes.size(); ++n)
      who += (n == 0 ? " (tied at times with " : ", ") + Names[size_t(Range.TiedAtTimes[n])] +
             (n + 1 == Range.TiedAtTimes.size() ? ")" : "");
  }
  for (const CrossoverRange::Interruption& interruption : Range.Interruptions) {
    std::string others;
    for (size_t n = 0; n < interruption.Fastest.size(); ++n)
      others += (n == 0 ? "" : " = ") + Names[size_t(interruption.Fastest[n])];
    who += " (" + others + " ahead at " + std::to_string(interruption.Length) + ")";
  }
  char lead[64];
  // LeadLow is 0 when no length of the range had a routine outside the tie. Bounds less than 0.005
  // apart are shown as one figure, as two decimals would hardly tell them apart.
  if (Range.LeadLow == 0)
    std::snprintf(lead, sizeof lead, Range.Fastest.size() > 1 ? "every routine ties" : "no other routine");
  else if (Range.LeadHigh - Range.LeadLow < 0.005)
    std::snprintf(lead, sizeof lead, "%.2fx ahead of the next", Range.LeadLow);
  else
    std::snprintf(lead, sizeof lead, "%.2fx-%.2fx ahead of the next", Range.LeadLow, Range.LeadHigh);
  char line[64];
  // Right-aligned in 13 columns, so that the names of successive lines start at the same place.
  std::snprintf(line, sizeof line, "%13s  ", lengths.c_str());
  return line + who + "  " + lead;
}
