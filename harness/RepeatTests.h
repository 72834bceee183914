// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <functional>

class HarnessWindow;

// The benchmark command that the repeat tests run for the selected candidate;
// the window passes BenchmarkButtonClick with its suite.
using BenchmarkCommand = std::function<void()>;

// Spread Test: twenty benchmarks of the selected candidate, repainting after
// each. The caption does not change.
void SpreadTestButtonClick(HarnessWindow& Window, const BenchmarkCommand& Benchmark);

// Bench Test: two passes over the whole list, each followed by one more run of
// entry 1 (first pass) or entry 2 (second pass); caption "Running" meanwhile.
void BenchTestButtonClick(HarnessWindow& Window, const BenchmarkCommand& Benchmark);

// The group key of a report line: its name (the text before the first tab)
// without the copy suffix "_a" to "_d" when the line holds an underscore, the
// whole name otherwise.
QString AlignCheckBase(const QString& Line);

// Align Check: appends one line (name, tab, alignment digit) per candidate,
// calling none, then looks for two lines of one group with the same digit.
// AlignCheckEdit ends empty on green, or holds the first clashing group's base
// on red. A group holds four digits, one per placed copy; a fifth and later
// line of a group (left by earlier commands) is ignored.
void AlignCheckButtonClick(HarnessWindow& Window);

// Clean Results: keeps the first result of each name and recomputes both
// spread figures. It does not sort.
void CleanResultsButtonClick(HarnessWindow& Window);
