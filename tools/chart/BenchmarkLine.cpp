// SPDX-License-Identifier: MIT
#include "BenchmarkLine.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Turns one tab-separated report line into a BenchmarkResult or into the reason why it is none.
// The checks run in a fixed order, field count, name, digit, then either the failure pattern or
// the four scores and their sum, and the first that does not hold ends the reading. Problem is
// written on a refusal and left as it was on success, so the returned optional decides, not the
// text.
constexpr qsizetype FieldCount = 6;

// In the order of fields 2 to 5, so that ScoreNames[n] names fields[2 + n] in a message.
const char* const ScoreNames[] = {"small score", "medium score", "large score", "total"};

bool IsUpperHexDigit(const QString& Field) {
  return Field.size() == 1 && (Field[0].isDigit() || (Field[0] >= u'A' && Field[0] <= u'F'));
}

// A whole number of 0 or more, plain decimal digits only: the benchmark
// writes nothing else, and a sign or a blank means the line was changed.
std::optional<qint64> WholeNumber(const QString& Field) {
  // At most 15 digits keep the value below 10^15, so neither the conversion nor the sum of three
  // scores can overflow a qint64.
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,15}$"));
  if (!digits.match(Field).hasMatch()) return std::nullopt;
  return Field.toLongLong();
}

}  // namespace

std::optional<BenchmarkResult> ReadBenchmarkLine(const QString& Line, QString& Problem) {
  const QStringList fields = Line.split(u'\t');
  // Tested before the field count, which would also refuse these three fields but with a less
  // telling reason.
  if (fields.size() == 3 && (fields[2] == QLatin1String("Passed") || fields[2] == QLatin1String("Failed"))) {
    Problem = QStringLiteral("a validation line, not a benchmark line");
    return std::nullopt;
  }
  if (fields.size() != FieldCount) {
    Problem = QStringLiteral(
                  "%1 tab-separated fields, a benchmark line has 6 "
                  "(name, digit, small, medium, large, total)")
                  .arg(fields.size());
    return std::nullopt;
  }
  BenchmarkResult result;
  result.Name = fields[0];
  if (result.Name.isEmpty()) {
    Problem = QStringLiteral("the name is empty");
    return std::nullopt;
  }
  if (!IsUpperHexDigit(fields[1])) {
    Problem = QStringLiteral("alignment digit \"%1\" is not one hexadecimal digit (0-9, A-F)").arg(fields[1]);
    return std::nullopt;
  }
  result.Digit = fields[1][0];

  if (fields[2] == QLatin1String("Failed")) {
    for (qsizetype n = 3; n < FieldCount; ++n) {
      if (fields[n] != QLatin1String("9999")) {
        Problem = QStringLiteral("a failure line ends in 9999, 9999, 9999, not \"%1\"").arg(fields[n]);
        return std::nullopt;
      }
    }
    result.Failed = true;
    // Small, Medium and Large keep their 0 here, so the total of a failure is not their sum.
    result.Total = 9999;
    return result;
  }

  qint64 scores[4] = {};
  for (int n = 0; n < 4; ++n) {
    const std::optional<qint64> number = WholeNumber(fields[2 + n]);
    if (!number) {
      Problem =
          QStringLiteral("%1 \"%2\" is not a whole number").arg(QLatin1String(ScoreNames[n]), fields[2 + n]);
      return std::nullopt;
    }
    scores[n] = *number;
  }
  result.Small = scores[0];
  result.Medium = scores[1];
  result.Large = scores[2];
  result.Total = scores[3];
  const qint64 sum = result.Small + result.Medium + result.Large;
  // Scores 100, 200 and 300 need a total of 600; with 601 the whole line is refused, as nothing
  // tells which number is wrong.
  if (result.Total != sum) {
    Problem = QStringLiteral("total %1 is not the sum of the three scores (%2)").arg(result.Total).arg(sum);
    return std::nullopt;
  }
  return result;
}
