// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "ResultRows.h"

// The results as data for other programs: one row per result line, the
// block's header texts as fields. Columns, in this order: file, block, tag,
// kind, date, program, version, compiler_settings, os, cpu,
// instruction_sets, name, digit, small, medium, large, total, verdict.

// "csv" or "json" by a file name's extension, in either case; empty for any
// other name.
QString DataFormatOf(const QString& FileName);
// Whether Format is one of the data formats, "csv" or "json".
bool IsDataFormat(const QString& Format);

// CSV as RFC 4180 has it: a header row, fields quoted where they hold a
// comma, a quote or a line break, lines ended by CR LF; UTF-8. A field that
// does not apply (the scores of a validation line) is empty.
QByteArray ResultRowsCsv(const std::vector<ResultRow>& Rows);

// A JSON array of one object per row, with the column names as keys; scores
// are numbers, a field that does not apply is null; UTF-8.
QByteArray ResultRowsJson(const std::vector<ResultRow>& Rows);

// Writes Bytes to FileName through a temporary file, so a failed write
// leaves an earlier file whole. Throws ChartOutputError with the system's
// reason.
void WriteDataFile(const QByteArray& Bytes, const QString& FileName);
