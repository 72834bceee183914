// SPDX-License-Identifier: MIT
#pragma once

#include <QChar>
#include <QString>
#include <optional>
#include <vector>

#include "BenchmarkLine.h"
#include "BenchmarkRun.h"

// What the chart shows, worked out from the runs before anything is drawn.

// One bar: one placed copy of an algorithm in one run.
struct ChartBar {
  QChar CopyLetter;                       // "a" to "d"; null for a name that is no placed copy
  std::optional<BenchmarkResult> Result;  // none when the run lacks this copy
};

// One algorithm: its copies side by side.
struct ChartGroup {
  QString Algorithm;  // the name without "CompareMem_" and the copy suffix
  std::vector<ChartBar> Bars;
  // The largest spread between the totals of two copies that ran; none with
  // fewer than two such copies.
  std::optional<double> AlignmentSpread;
  bool LargestSpread = false;  // the largest alignment spread of its panel
};

// One run: one panel of the chart.
struct ChartPanel {
  QString Processor;  // the system header's processor description
  QString DateTime;   // the run header's date and time
  QString Source;     // the file's name and the block drawn
  std::vector<ChartGroup> Groups;
  std::optional<BenchmarkResult> Reference;  // the reference's result, failed or not
};

struct ChartModel {
  std::vector<ChartPanel> Panels;
  qint64 LargestTotal = 0;  // over the totals drawn in every panel: the shared scale
  size_t GroupsLeftOut = 0;  // slower algorithms FastestGroups left out of every panel
};

// The panels of Runs, in the given order. Every panel holds the same groups
// with the same bars, so that one algorithm sits at the same height in each:
// ordered by the best total of an algorithm's copies in the first run that
// has a copy of it that ran; algorithms that never ran come last.
ChartModel MakeChartModel(const std::vector<BenchmarkRun>& Runs);

// Model with only the first Count groups of every panel (the fastest: the
// groups are in order), as a picture of a block too long to draw whole shows
// it: the scale and the largest spread are those of the groups kept, and
// GroupsLeftOut says how many went.
ChartModel FastestGroups(const ChartModel& Model, size_t Count);
