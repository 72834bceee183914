// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// What tessarine-chart checks of its input files before it reads one for
// drawing: each must be a regular file (a FIFO would keep it waiting for
// ever, a device never ends), and one that holds JSON must parse and come
// from tessarine-profile or tessarine-rank.

// Throws ChartInputError for the first name in FileNames that is no regular
// file ("x: Is a FIFO, not a regular file"), for a JSON file that does not
// parse (naming the parser's error and its byte offset), or for a JSON
// object no program of ours wrote. A missing file passes: its reader names it.
void CheckChartInputs(const QStringList& FileNames);

// The object of a JSON file: nothing when the file does not start with "{"
// (a result file is text in lines) or cannot be opened. Throws
// ChartInputError for one that starts so but does not parse:
// "x.json: not valid JSON at byte 1234 of 5678: unterminated string".
std::optional<QJsonObject> ReadJsonObject(const QString& FileName);

// Throws ChartInputError "FileName: Reason".
[[noreturn]] void FailInputFile(const QString& FileName, const QString& Reason);

// The object of a JSON file that a reader of one kind of file needs. Throws
// ChartInputError naming the file for one that cannot be opened or does not
// parse, and "FILE: Refusal" for one that holds no object or an object that
// Holds refuses ("not a ranking of tessarine-rank --json").
QJsonObject ReadJsonObjectOfKind(const QString& FileName, const QString& Refusal,
                                 const std::function<bool(const QJsonObject&)>& Holds);

// Whether FileName is a JSON file whose object Holds accepts: false for any
// other file, one that does not parse included.
bool IsJsonObjectOfKind(const QString& FileName, const std::function<bool(const QJsonObject&)>& Holds);
