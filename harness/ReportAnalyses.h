#pragma once

class HarnessWindow;

// The analyses of the report pane. Each reads the lines afresh from the
// window, keeps nothing between calls, and does nothing when the report has
// fewer than two lines (the result fields keep their texts and colour).

// Bubble sort, ascending by the number after each line's last tab, so the
// fastest total comes first; equal totals keep their order. Throws
// ConversionError at a line whose last field is not a number; the exchanges
// made until then stay.
void SortReportByTotal(HarnessWindow& Window);

// Keeps the first line of every name (the fastest, when sorted) and deletes
// the others. Does not sort.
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
