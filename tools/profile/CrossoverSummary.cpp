#include "CrossoverSummary.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

std::vector<int> FastestRoutines(const LengthStanding& Standing) {
  std::vector<int> fastest;
  for (size_t n = 0; n < Standing.Routines.size(); ++n)
    if (Standing.Routines[n].RatioLow <= 1 + TieMargin) fastest.push_back(int(n));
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

std::vector<CrossoverRange> SummariseCrossovers(const std::vector<LengthStanding>& Standings) {
  std::vector<CrossoverRange> ranges;
  for (const LengthStanding& standing : Standings) {
    const std::vector<int> fastest = FastestRoutines(standing);
    const double lead = NextLead(standing, fastest);
    std::vector<int> staying;
    if (!ranges.empty())
      std::set_intersection(ranges.back().Fastest.begin(), ranges.back().Fastest.end(), fastest.begin(),
                            fastest.end(), std::back_inserter(staying));
    if (staying.empty()) {
      ranges.push_back({standing.Length, standing.Length, fastest, {}, lead, lead});
      continue;
    }
    CrossoverRange& range = ranges.back();
    range.To = standing.Length;
    for (const int n : range.Fastest)
      if (!std::binary_search(staying.begin(), staying.end(), n)) range.TiedAtTimes.push_back(n);
    for (const int n : fastest)
      if (!std::binary_search(staying.begin(), staying.end(), n)) range.TiedAtTimes.push_back(n);
    std::sort(range.TiedAtTimes.begin(), range.TiedAtTimes.end());
    range.TiedAtTimes.erase(std::unique(range.TiedAtTimes.begin(), range.TiedAtTimes.end()), range.TiedAtTimes.end());
    range.Fastest = staying;
    if (lead != 0) {
      range.LeadLow = range.LeadLow == 0 ? lead : std::min(range.LeadLow, lead);
      range.LeadHigh = std::max(range.LeadHigh, lead);
    }
  }
  return ranges;
}

std::string CrossoverRangeText(const CrossoverRange& Range, const std::vector<std::string>& Names) {
  std::string lengths = std::to_string(Range.From);
  if (Range.To != Range.From) lengths += "-" + std::to_string(Range.To);
  std::string who = Range.Fastest.size() > 1 ? "tie: " : "";
  for (size_t n = 0; n < Range.Fastest.size(); ++n)
    who += (n == 0 ? "" : " = ") + Names[size_t(Range.Fastest[n])];
  for (size_t n = 0; n < Range.TiedAtTimes.size(); ++n)
    who += (n == 0 ? " (tied at times with " : ", ") + Names[size_t(Range.TiedAtTimes[n])] +
           (n + 1 == Range.TiedAtTimes.size() ? ")" : "");
  char lead[64];
  if (Range.LeadLow == 0)
    std::snprintf(lead, sizeof lead, Range.Fastest.size() > 1 ? "every routine ties" : "no other routine");
  else if (Range.LeadHigh - Range.LeadLow < 0.005)
    std::snprintf(lead, sizeof lead, "%.2fx ahead of the next", Range.LeadLow);
  else
    std::snprintf(lead, sizeof lead, "%.2fx-%.2fx ahead of the next", Range.LeadLow, Range.LeadHigh);
  char line[64];
  std::snprintf(line, sizeof line, "%13s  ", lengths.c_str());
  return line + who + "  " + lead;
}
