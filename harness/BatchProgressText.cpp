// SPDX-License-Identifier: MIT
#include "BatchProgressText.h"

#include <QStringList>

QString DurationText(std::chrono::seconds Duration) {
  // A negative duration is shown as 0:00.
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
  // A failed benchmark also has four fields here, "Failed" and three times 9999, so the count
  // alone does not tell it from scores.
  if (fields.size() == 4 && fields[0] != QLatin1String("Failed"))
    return QStringLiteral("%1 + %2 + %3 = %4").arg(fields[0], fields[1], fields[2], fields[3]);
  if (fields.size() == 4) return fields[0];
  return fields.join(u' ');
}

namespace {

QString CounterText(int Position, int Count) {
  const int width = static_cast<int>(QString::number(Count).size());
  return QStringLiteral("[%1/%2]").arg(Position, width).arg(Count);
}

QString TimingText(int Position, int Count, std::chrono::seconds Elapsed) {
  QString timing = DurationText(Elapsed) + QStringLiteral(" so far");
  if (Position > 0 && Position < Count)
    timing += QStringLiteral(", about %1 left").arg(DurationText(Elapsed * (Count - Position) / Position));
  return timing;
}

// Name cut to Room characters, its end marked; a name of "..." alone says
// nothing, so below four characters nothing of it is left.
QString Shortened(const QString& Name, qsizetype Room) {
  if (Name.size() <= Room) return Name;
  if (Room < 4) return QString();
  return Name.left(Room - 3) + QStringLiteral("...");
}

}  // namespace

QString ProgressText(int Position, int Count, const QString& Name, const QString& Outcome,
                     std::chrono::seconds Elapsed) {
  return QStringLiteral("%1 %2  %3  %4").arg(CounterText(Position, Count), Name, Outcome,
                                              TimingText(Position, Count, Elapsed));
}

QString ProgressBarText(int Position, int Count, const QString& Name, const QString& Outcome,
                        std::chrono::seconds Elapsed, int Width, int Columns) {
  const int filled = Count > 0 ? Width * Position / Count : Width;
  const QString bar = u'[' + QString(filled, u'#') + QString(Width - filled, u'.') + u']';
  const QString head = bar + u' ' + CounterText(Position, Count) + u' ';
  const QString timing = TimingText(Position, Count, Elapsed);
  // What the line is for on a narrow terminal is the time left: the name
  // gives way first, then the outcome, then the bar, then the time so far;
  // only then is the line cut.
  QString text = head + Name + QStringLiteral("  ") + Outcome + QStringLiteral("  ") + timing;
  if (text.size() <= Columns) return text;
  const qsizetype withOutcome = Columns - head.size() - Outcome.size() - timing.size() - 4;
  if (Outcome.isEmpty() || withOutcome >= 4)
    return (head + Shortened(Name, withOutcome) + QStringLiteral("  ") + Outcome + QStringLiteral("  ") + timing)
        .left(Columns);
  const qsizetype alone = Columns - head.size() - timing.size() - 2;
  if (alone >= 4) return head + Shortened(Name, alone) + QStringLiteral("  ") + timing;
  // Then the bar, which the counter repeats, then the time so far.
  const QString counter = CounterText(Position, Count) + u' ';
  if (counter.size() + timing.size() <= Columns) return counter + timing;
  if (Position > 0 && Position < Count)
    return (counter + QStringLiteral("about %1 left").arg(DurationText(Elapsed * (Count - Position) / Position)))
        .left(Columns);
  return (counter + timing).left(Columns);
}
