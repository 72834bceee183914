// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <vector>

#include "CompareMemFunction.h"

class HarnessWindow;

struct CandidateEntry {
  QString DisplayName;
  CompareMemFunction Routine;
};

// The candidates in list order: index 0 is the reference CompareMemRTL, then
// the placed copies of every algorithm, a to d.
const std::vector<CandidateEntry>& CandidateTable();

// The routine of the selected candidate; the suites call candidates only
// through it. SelectCandidate sets it; a timed slice (SliceTiming) and a
// user's routine under the suites (tessarine-check's RoutineSlot) hold it
// for their call and give the earlier routine back.
extern CompareMemFunction CurrentCandidate;

// Stores the routine of CandidateTable()[Index] in CurrentCandidate. Throws
// HarnessError("Invalid Function Number") for an index outside the table,
// leaving the slot as it was.
void SelectCandidate(int Index);

// The selection handler of the candidate list: selects the list's index.
void FunctionSelectionRadioGroupClick(HarnessWindow& Window);

// The last hexadecimal digit of a routine's entry address, upper case.
QChar AlignmentDigitOf(CompareMemFunction Routine);
// The digit of the routine in CurrentCandidate.
QChar AlignmentDigit();
