#include "ReportLineFields.h"

#include <algorithm>

#include "NumberText.h"

namespace {

constexpr int ValueTextLength = 5;

}  // namespace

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
