// SPDX-License-Identifier: MIT
#pragma once

class HarnessWindow;

// The analyses of the report pane. They work on the results, the benchmark
// and failure lines (IsResultLine); the lines other commands leave in the
// report (validation and Align Check lines) take no part. Each reads the
// lines afresh from the window, keeps nothing between calls, and the spreads
// do nothing when the report holds fewer than two results (the result fields
// keep their texts and colour).

// Bubble sort of the results, ascending by total, so the fastest comes first;
// equal totals keep their order. The other lines go after all results, in
// their order.
void SortReportByTotal(HarnessWindow& Window);

// Keeps the first result of every name (the fastest, when sorted) and
// deletes the others; other lines stay. Does not sort.
void RemoveDuplicateResults(HarnessWindow& Window);

// The largest spread between two lines of the same name, in
// SpreadBench1Edit, SpreadBench2Edit, MaxSpreadBenchPercentageEdit and
// FunctionNameEdit; the percentage field is green up to 2 percent, yellow up
// to 5, red above. Among equal largest spreads the last pair is shown.
void ShowSpread(HarnessWindow& Window);

// The largest spread between two placed copies (_a to _d) of one algorithm,
// in the AlignSpread fields. Among equal largest spreads the first pair is
// shown; spreads of 0 show nothing.
void ShowAlignmentSpread(HarnessWindow& Window);
