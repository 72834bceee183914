// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// Readable QString and QStringList values in GoogleTest failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

inline void PrintTo(const QStringList& lines, std::ostream* out) {
  *out << "{";
  for (qsizetype n = 0; n < lines.size(); ++n) {
    if (n > 0) *out << ", ";
    PrintTo(lines[n], out);
  }
  *out << "}";
}
