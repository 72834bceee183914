// SPDX-License-Identifier: MIT
#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>
#include <optional>

// One benchmark line of a report (name, digit, small, medium, large, total)
// or one failure line (name, digit, "Failed", 9999, 9999, 9999).
struct BenchmarkResult {
  QString Name;
  QChar Digit;
  bool Failed = false;
  qint64 Small = 0;
  qint64 Medium = 0;
  qint64 Large = 0;
  qint64 Total = 0;  // 9999 for a failure line, as written
};

// Reads Line as a benchmark or a failure line. When it is neither, returns
// nothing and says why in Problem ("a validation line, not a benchmark line").
std::optional<BenchmarkResult> ReadBenchmarkLine(const QString& Line, QString& Problem);
