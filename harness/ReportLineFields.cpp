// SPDX-License-Identifier: MIT
#include "ReportLineFields.h"

#include <QStringList>
#include <algorithm>

#include "NumberText.h"

namespace {

constexpr int ValueTextLength = 5;
// Name, digit, three scores, total.
constexpr qsizetype ResultFieldCount = 6;

bool IsNumber(const QString& Field) {
  double value = 0;
  return TryTextToFloat(Field, value);
}

}  // namespace

std::optional<double> ResultTotal(const QString& Line) {
  const QStringList fields = Line.split(u'\t');
  if (fields.size() != ResultFieldCount || fields[1].size() != 1) return std::nullopt;
  // A failure line has "Failed" where the first score would be.
  const bool scoresAreNumbers = (fields[2] == QLatin1String("Failed") || IsNumber(fields[2])) &&
                                IsNumber(fields[3]) && IsNumber(fields[4]);
  double total = 0;
  if (!scoresAreNumbers || !TryTextToFloat(fields[5], total)) return std::nullopt;
  return total;
}

QString LineName(const QString& Line) {
  const qsizetype tab = Line.indexOf(u'\t');
  return tab < 0 ? Line : Line.left(tab);
}

QString LineLastField(const QString& Line) {
  // lastIndexOf gives -1 without a tab, so the whole line is the field.
  return Line.mid(Line.lastIndexOf(u'\t') + 1);
}

QString LineValueText(const QString& Line) { return LineLastField(Line).left(ValueTextLength); }

double LineValue(const QString& Line) {
  double value = 0;
  return TryTextToFloat(LineValueText(Line), value) ? value : 0;
}

QString NameBase(const QString& Name) { return Name.chopped(std::min<qsizetype>(2, Name.size())); }

QChar NameCopyLetter(const QString& Name) { return Name.isEmpty() ? QChar() : Name.back(); }
