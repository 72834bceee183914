// SPDX-License-Identifier: MIT
#pragma once

#include <QChar>
#include <QString>
#include <optional>

// The fields of a report line as the analyses read them. Lines the program
// writes hold at least one tab; a line without one is read as a single field
// that is both the name and the value text.

// The total of a result: a benchmark line (name, digit, three scores, total)
// or a failure line (name, digit, "Failed", "9999", "9999", "9999"). Any
// other line, a validation line, an Align Check line or a line without a tab,
// is no result and has none.
std::optional<double> ResultTotal(const QString& Line);
inline bool IsResultLine(const QString& Line) { return ResultTotal(Line).has_value(); }

// The text before the first tab.
QString LineName(const QString& Line);
// The whole text after the last tab.
QString LineLastField(const QString& Line);
// The last field cut to its first five characters, as the spreads read it.
QString LineValueText(const QString& Line);
// The value text as a number, 0 when it does not convert.
double LineValue(const QString& Line);

// The name without its copy suffix ("_a"): its last two characters dropped.
QString NameBase(const QString& Name);
// The copy letter, the name's last character; a null QChar for "".
QChar NameCopyLetter(const QString& Name);
