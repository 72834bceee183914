// SPDX-License-Identifier: MIT
#include "SweepReport.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

#include "BatchProgressText.h"
#include "CandidateUnit.h"
#include "CsvRow.h"
#include "JsonFields.h"
#include "LoopCrossings.h"
#include "LoopJson.h"
#include "PlacementWording.h"
#include "RankFigures.h"
#include "RankJson.h"
#include "RankReport.h"
#include "ReportLines.h"

namespace {

// Text in a column of Width, and at least two spaces before the next one.
std::string Padded(const std::string& Text, size_t Width) {
  // With Width 10, a text of 7 characters gets 3 spaces and one of 9 gets 2, which pushes the next
  // column right. Testing the size first also keeps the unsigned subtraction from wrapping when
  // Text is longer than Width.
  return Text + std::string(Text.size() + 2 >= Width ? 2 : Width - Text.size(), ' ');
}

// Gives, for two decimals, a text such as "12.34 (12.30 to 12.41)".
std::string Interval(const MedianEstimate& Estimate, int Decimals) {
  return Fixed(Estimate.Median, Decimals) + " (" + Fixed(Estimate.Low, Decimals) + " to " +
         Fixed(Estimate.High, Decimals) + ")";
}

// The letters of the shipped copies of Algorithm whose entries lie at
// Position of their line in this program ("a", "" for none).
std::string CopiesAt(const std::string& Algorithm, int Position) {
  // The letters come from the copies' real addresses in the running program, so the result depends
  // on where the linker put them. Several copies at one position give "a c".
  std::string letters;
  for (const CandidateAlgorithm& algorithm : CandidateAlgorithms()) {
    if (Algorithm != algorithm.Stem) continue;
    for (int copy = 0; copy < 4; ++copy) {
      if (PositionInLine(reinterpret_cast<const void*>(algorithm.Copies[copy])) != Position) continue;
      if (!letters.empty()) letters += ' ';
      letters += static_cast<char>('a' + copy);
    }
  }
  return letters;
}

// The fastest position is measured against itself, so its ratio is written as a fixed text without
// an interval.
std::string RatioText(const SweepPosition& Position) {
  if (Position.Fastest) return "1.000 fastest";
  return Interval(Position.RatioToFastest.Ratio, 3) + (Position.Slower ? " slower" : "");
}

// The figures of the CSV table.
constexpr int CsvDecimals = 6;

// "pair 124..147 crosses 16 32 64; byte 166..180 crosses 16".
std::string CsvLoops(const std::vector<LoopSpan>& Loops, int Position) {
  // Each crossing adds its own leading space, so the list can follow "crosses" directly, and an
  // empty list is still told apart as "crosses none". An algorithm without loops gives an empty
  // text.
  std::string text;
  for (const PlacedLoop& loop : PlaceLoops(Loops, Position)) {
    if (!text.empty()) text += "; ";
    text += loop.Name + " " + std::to_string(loop.First) + ".." + std::to_string(loop.Last);
    std::string crosses;
    if (loop.Crosses16) crosses += " 16";
    if (loop.Crosses32) crosses += " 32";
    if (loop.Crosses64) crosses += " 64";
    text += crosses.empty() ? " crosses none" : " crosses" + crosses;
  }
  return text;
}

}  // namespace

// Writes the heading and notes on the rounds, then one table per algorithm with its summary line,
// then the load averages. The figures come ready made in Result; only the copies and the placed
// loops are worked out here, for each position.
std::string SweepReportText(const SweepResult& Result) {
  const RankMeasurements& data = Result.Data;
  // Rounded to the nearest whole second, so 299.6 is shown as 300 rather than cut to 299.
  const int seconds = static_cast<int>(std::lround(data.Elapsed.count()));
  std::string text = "tessarine-rank --sweep: " + std::to_string(Result.Figures.Algorithms.size()) +
                     (Result.Figures.Algorithms.size() == 1 ? " algorithm" : " algorithms") +
                     " at the 16 positions of a 64-byte line, " + std::to_string(data.Rounds()) +
                     " complete rounds in " + DurationText(std::chrono::seconds(seconds)).toStdString() +
                     " on " + ProcessorsText(Result.Conditions.Processors) + ", seed " +
                     std::to_string(data.Seed);
  text = WrapText(text, "  ");
  if (data.Interrupted)
    text += WrapText("INTERRUPTED: the figures below are those of the " + std::to_string(data.Rounds()) +
                     " complete rounds before the interrupt.", "  ");
  // With 100 complete rounds of which 92 were used, 8 are reported as left out. When every round
  // is used the difference is 0 and the note does not appear.
  const int left = data.Rounds() - Result.Figures.RoundsUsed;
  if (left > 0)
    text += WrapText("Figures from the " + std::to_string(Result.Figures.RoundsUsed) + " quiet rounds; " +
                     std::to_string(left) + " rounds that the host slowed down by more than 10 % are left out.", "  ");
  text += WrapText("The same code at every position: the copies' bytes, placed anew at each entry position in "
                   "the line. Medians of the total over the rounds with 95 % intervals; the ratio is to the "
                   "algorithm's fastest position, from the same rounds; \"slower\" where its interval lies "
                   "wholly beyond " + Fixed(PlacementMarginPercent, 1) + " %. Under each position its loops: "
                   "first..last byte from the start of the entry's line, and what they cross there.", "");
  for (const AlgorithmSweep& sweep : Result.Figures.Algorithms) {
    text += "\n" + WrapText(sweep.Algorithm + ", loops from the entry: " + LoopSpansText(sweep.Loops), "  ");
    text += "  " + Padded("position", 10) + Padded("copies", 8) + Padded("total (95 % interval)", 28) +
            "ratio to the fastest (95 % interval)\n";
    // Gathered while the rows are written, so that the summary line below the table names the same
    // positions as the rows marked slower.
    std::vector<std::string> slower;
    for (const SweepPosition& position : sweep.Positions) {
      std::string loops;
      for (const PlacedLoop& loop : PlaceLoops(sweep.Loops, position.Position))
        loops += (loops.empty() ? "" : "; ") + PlacedLoopText(loop);
      text += "  " + Padded(std::to_string(position.Position), 10) +
              Padded(CopiesAt(sweep.Algorithm, position.Position), 8) + Padded(Interval(position.Total, 2), 28) +
              RatioText(position) + "\n";
      // The twelve spaces are the row's indent of 2 and the position column of 10, so the loops
      // start under the second column.
      text += WrapText("            " + loops, "            ");
      if (position.Slower) slower.push_back(std::to_string(position.Position));
    }
    std::string list;
    for (const std::string& position : slower) list += (list.empty() ? "" : ", ") + position;
    // Positions 20 and 24 would give "20, 24 mod 64 (2 of 16)".
    text += WrapText("  slower than the fastest beyond " + Fixed(PlacementMarginPercent, 1) + " %: " +
                     (slower.empty() ? std::string("no position")
                                     : list + " mod 64 (" + std::to_string(slower.size()) + " of 16)"),
                     "    ");
  }
  // A negative first value stands for a load that could not be had; the other two are not looked
  // at in that case.
  const auto load = [](const std::array<double, 3>& Load) {
    return Load[0] < 0 ? std::string("unknown") : Fixed(Load[0], 2) + " " + Fixed(Load[1], 2) + " " + Fixed(Load[2], 2);
  };
  text += "\nLoad average (1, 5, 15 min) before: " + load(Result.Conditions.Before.Load) +
          ", after: " + load(Result.Conditions.After.Load) + "\n";
  return text;
}

// Writes one row per algorithm and position. The calls on the row fill its fields from left to
// right, so their order must stay that of the names in the header line.
std::string SweepReportCsv(const SweepResult& Result) {
  std::string text =
      "algorithm,position,copies,total,total_low,total_high,ratio,ratio_low,ratio_high,fastest,slower,rounds,loops\r\n";
  for (const AlgorithmSweep& sweep : Result.Figures.Algorithms) {
    for (const SweepPosition& position : sweep.Positions) {
      // Unlike the text report, the table gives the fastest position's ratio and interval as
      // numbers too, so those columns are filled in all rows.
      const MedianEstimate& ratio = position.RatioToFastest.Ratio;
      CsvRow row;
      row.Text(sweep.Algorithm).Whole(position.Position).Text(CopiesAt(sweep.Algorithm, position.Position));
      row.Fixed(position.Total.Median, CsvDecimals).Fixed(position.Total.Low, CsvDecimals);
      row.Fixed(position.Total.High, CsvDecimals);
      row.Fixed(ratio.Median, CsvDecimals).Fixed(ratio.Low, CsvDecimals).Fixed(ratio.High, CsvDecimals);
      // The rounds column holds the rounds the figures were made from, which can be fewer than the
      // run completed, and is the same in all rows.
      row.YesNo(position.Fastest).YesNo(position.Slower).Whole(Result.Figures.RoundsUsed);
      text += row.Text(CsvLoops(sweep.Loops, position.Position)).Line();
    }
  }
  return text;
}

// Builds the positions, then the algorithms around them, and joins the result to the fields that
// describe the run. Numbers go in through EstimateJson without the rounding to fixed decimals that
// the text and CSV reports apply here.
std::string SweepReportJson(const SweepResult& Result, const QJsonObject& System) {
  QJsonArray algorithms;
  for (const AlgorithmSweep& sweep : Result.Figures.Algorithms) {
    QJsonArray positions;
    for (const SweepPosition& position : sweep.Positions) {
      QJsonArray copies;
      // The letters are split into full names: "a c" for an algorithm X becomes ["X_a", "X_c"],
      // and no copy at the position gives an empty array.
      const std::string letters = CopiesAt(sweep.Algorithm, position.Position);
      for (char letter : letters)
        if (letter != ' ') copies.append(JsonText(sweep.Algorithm + "_" + letter));
      positions.append(QJsonObject{{"position", position.Position},
                                   {"copies", copies},
                                   {"total", EstimateJson(position.Total)},
                                   {"ratio", EstimateJson(position.RatioToFastest.Ratio)},
                                   {"fastest", position.Fastest},
                                   {"slower", position.Slower},
                                   {"loops", PlacedLoopsJson(sweep.Loops, position.Position)}});
    }
    algorithms.append(QJsonObject{{"algorithm", JsonText(sweep.Algorithm)},
                                  {"loops", LoopSpansJson(sweep.Loops)},
                                  {"positions", positions}});
  }
  // The sweep's own fields, with "kind" to tell its output apart, are joined to the general record
  // of the run, which is also told how many rounds were used.
  return IndentedJson(JoinedJson(RankRunJson(Result.Data, Result.Figures.RoundsUsed, System),
                                 {{"kind", "sweep"},
                                  {"marginPercent", PlacementMarginPercent},
                                  {"processor", Result.Conditions.Processor},
                                  {"processors", ProcessorsJson(Result.Conditions.Processors)},
                                  {"sweep", algorithms}}));
}
