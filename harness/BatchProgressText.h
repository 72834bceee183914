// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <chrono>

// The texts of a batch run's progress on standard error.

// A duration as "0:07", "12:30" or "1:02:03".
QString DurationText(std::chrono::seconds Duration);

// What a report line says of its candidate: the fields after the name and
// the digit, "Passed" or "Failed" for a validation, "S + M + L = total" for a
// benchmark, "Failed" for a failed benchmark.
QString OutcomeText(const QString& ReportLine);

// One candidate's progress: "[ 12/101] name  outcome  0:24 so far, about 3:10
// left". The estimate assumes the others take as long as these did.
QString ProgressText(int Position, int Count, const QString& Name, const QString& Outcome,
                     std::chrono::seconds Elapsed);

// The same after a bar of Width characters, in at most Columns characters,
// for a line that is rewritten in place on a terminal. Where it does not fit,
// the name is shortened ("CompareMem_TRV_S..."), then the outcome, the bar
// and the time so far are left out, so the time left shows as long as it
// can; only then is the line cut.
QString ProgressBarText(int Position, int Count, const QString& Name, const QString& Outcome,
                        std::chrono::seconds Elapsed, int Width, int Columns);
