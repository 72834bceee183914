// SPDX-License-Identifier: MIT
#include "BatchProgressText.h"

#include <QStringList>

QString DurationText(std::chrono::seconds Duration) {
  const long long total = Duration.count() < 0 ? 0 : Duration.count();
  const long long hours = total / 3600;
  const long long minutes = total / 60 % 60;
  const long long seconds = total % 60;
  const QString tail = QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0'));
  if (hours == 0) return QStringLiteral("%1:%2").arg(minutes).arg(tail);
  return QStringLiteral("%1:%2:%3").arg(hours).arg(minutes, 2, 10, QLatin1Char('0')).arg(tail);
}

QString OutcomeText(const QString& ReportLine) {
  const QStringList fields = ReportLine.split(u'\t').mid(2);
  if (fields.size() == 4 && fields[0] != QLatin1String("Failed"))
    return QStringLiteral("%1 + %2 + %3 = %4").arg(fields[0], fields[1], fields[2], fields[3]);
  if (fields.size() == 4) return fields[0];
  return fields.join(u' ');
}

QString ProgressText(int Position, int Count, const QString& Name, const QString& Outcome,
                     std::chrono::seconds Elapsed) {
  const int width = static_cast<int>(QString::number(Count).size());
  const QString counter = QStringLiteral("[%1/%2]").arg(Position, width).arg(Count);
  QString timing = DurationText(Elapsed) + QStringLiteral(" so far");
  if (Position > 0 && Position < Count)
    timing += QStringLiteral(", about %1 left").arg(DurationText(Elapsed * (Count - Position) / Position));
  return QStringLiteral("%1 %2  %3  %4").arg(counter, Name, Outcome, timing);
}

QString ProgressBarText(int Position, int Count, const QString& Name, const QString& Outcome,
                        std::chrono::seconds Elapsed, int Width, int Columns) {
  const int filled = Count > 0 ? Width * Position / Count : Width;
  const QString bar = u'[' + QString(filled, u'#') + QString(Width - filled, u'.') + u']';
  return (bar + u' ' + ProgressText(Position, Count, Name, Outcome, Elapsed)).left(Columns);
}
