// SPDX-License-Identifier: MIT
#include "CsvRow.h"
#include "ProfileReport.h"
#include "ProfileStatistics.h"
#include "SpoiledPoints.h"

// Writes a row for each routine at each point, in the column order of the header, which the calls
// on row must follow. An index past the end of Routines stands for the empty routine. The time
// columns come from the estimate over the point's rounds.
std::string ProfileCsv(const std::vector<ProfileRoutine>& Routines, const ProfileMeasurement& Measurement) {
  std::string csv =
      "offsets,difference,length,routine,calls_per_batch,rounds,median_ns,low_ns,high_ns,coverage,"
      "median_cycles,wrong,quiet_rounds,spoiled,format_version\n";
  for (const PointFigures& point : Measurement.Points) {
    for (size_t n = 0; n < point.Ns.size(); ++n) {
      const MedianEstimate ns = NsEstimate(point, n);
      CsvRow row;
      row.Text(OffsetsName(point.Offsets)).Text(DifferenceName(point.Place)).Whole(point.Length);
      row.Text(n < Routines.size() ? Routines[n].Name : EmptyRoutineName);
      row.Whole(point.Calls[n]).Whole(static_cast<long long>(point.Ns[n].size()));
      row.Fixed(ns.Median, 3).Fixed(ns.Low, 3).Fixed(ns.High, 3).Fixed(ns.Coverage, 4);
      // Empty where the kernel counts no cycles.
      if (point.Cycles.empty())
        row.Text("");
      else
        row.Fixed(EstimateMedian(point.Cycles[n]).Median, 2);
      // Quiet rounds and the spoiled mark belong to the point, so they repeat on each of its rows.
      row.YesNo(point.Wrong[n]).Whole(QuietRoundCount(point)).YesNo(point.Spoiled).Whole(ProfileFormatVersion);
      csv += row.Line("\n");
    }
  }
  return csv;
}
