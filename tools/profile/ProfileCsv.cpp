// SPDX-License-Identifier: MIT
#include <cstdio>

#include "ProfileReport.h"
#include "ProfileStatistics.h"
#include "SpoiledPoints.h"

std::string ProfileCsv(const std::vector<ProfileRoutine>& Routines, const ProfileMeasurement& Measurement) {
  std::string csv =
      "offsets,difference,length,routine,calls_per_batch,rounds,median_ns,low_ns,high_ns,coverage,"
      "median_cycles,wrong,quiet_rounds,spoiled,format_version\n";
  for (const PointFigures& point : Measurement.Points) {
    for (size_t n = 0; n < point.Ns.size(); ++n) {
      const MedianEstimate ns = NsEstimate(point, n);
      char figures[160];
      std::snprintf(figures, sizeof figures, "%lld,%d,%.3f,%.3f,%.3f,%.4f,", static_cast<long long>(point.Calls[n]),
                    static_cast<int>(point.Ns[n].size()), ns.Median, ns.Low, ns.High, ns.Coverage);
      std::string cycles;
      if (!point.Cycles.empty()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", EstimateMedian(point.Cycles[n]).Median);
        cycles = text;
      }
      const std::string name = n < Routines.size() ? Routines[n].Name : EmptyRoutineName;
      csv += OffsetsName(point.Offsets) + "," + DifferenceName(point.Place) + "," + std::to_string(point.Length) +
             "," + name + "," + figures + cycles + "," + (point.Wrong[n] ? "yes" : "no") + "," +
             std::to_string(QuietRoundCount(point)) + "," + (point.Spoiled ? "yes" : "no") + "," +
             std::to_string(ProfileFormatVersion) + "\n";
    }
  }
  return csv;
}
