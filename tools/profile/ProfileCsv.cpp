// SPDX-License-Identifier: MIT
#include <cstdio>

#include "ProfileReport.h"
#include "ProfileStatistics.h"

std::string ProfileCsv(const std::vector<ProfileRoutine>& Routines, const ProfileMeasurement& Measurement) {
  std::string csv =
      "offsets,difference,length,routine,calls_per_batch,rounds,median_ns,low_ns,high_ns,coverage,"
      "median_cycles,wrong\n";
  for (const PointFigures& point : Measurement.Points) {
    for (size_t n = 0; n < point.Ns.size(); ++n) {
      const MedianEstimate ns = NsEstimate(point, n);
      char figures[160];
      std::snprintf(figures, sizeof figures, "%lld,%d,%.3f,%.3f,%.3f,%.4f,", static_cast<long long>(point.Calls[n]),
                    ns.Count, ns.Median, ns.Low, ns.High, ns.Coverage);
      std::string cycles;
      if (!point.Cycles.empty()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", EstimateMedian(point.Cycles[n]).Median);
        cycles = text;
      }
      const std::string name = n < Routines.size() ? Routines[n].Name : EmptyRoutineName;
      csv += OffsetsName(point.Offsets) + "," + DifferenceName(point.Place) + "," + std::to_string(point.Length) +
             "," + name + "," + figures + cycles + "," + (point.Wrong[n] ? "yes" : "no") + "\n";
    }
  }
  return csv;
}
