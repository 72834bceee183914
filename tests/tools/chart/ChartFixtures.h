// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <initializer_list>

// Benchmark result files as the tool writes them, built line by line.

inline QByteArray RunHeader(const char* Kind = "benchmark", const char* DateTime = "22.12.26 06:56:53") {
  // Starting from a QByteArray makes each + join text; two plain character pointers cannot be
  // added.
  return QByteArray("[") + DateTime + "] Running \"tessarine\" " + Kind +
         " version 2.0.1 with compiler settings: \"R- Q- O+\".";
}

inline QByteArray SystemHeader(const QByteArray& Processor = "Test CPU, 2000.0 MHz") {
  // The reader's CPUDescription is the part before " / ", so Processor should not contain that
  // sequence itself.
  return "OS: \"Linux\". CPU :\"" + Processor + " / MMX SSE SSE2\".";
}

// A block: both headers, Lines, the empty line; every line ended by EndOfLine.
inline QByteArray Block(std::initializer_list<QByteArray> Lines, const QByteArray& EndOfLine = "\r\n",
                        const char* DateTime = "22.12.26 06:56:53",
                        const QByteArray& Processor = "Test CPU, 2000.0 MHz") {
  // The kind is fixed to "benchmark"; tests that want a validation block or leave out a header
  // join the pieces themselves.
  QByteArray block = RunHeader("benchmark", DateTime) + EndOfLine + SystemHeader(Processor) + EndOfLine;
  for (const QByteArray& line : Lines) block += line + EndOfLine;
  return block + EndOfLine;
}

// "CompareMem_<Algorithm>_<copy>\t<digit>\t<small>\t<medium>\t<large>\t<total>"
inline QByteArray Line(const char* Name, char Digit, int Small, int Medium, int Large) {
  // The total is computed, so a line made here agrees with its scores; a test of a wrong total has
  // to spell out its line.
  return QByteArray(Name) + '\t' + Digit + '\t' + QByteArray::number(Small) + '\t' +
         QByteArray::number(Medium) + '\t' + QByteArray::number(Large) + '\t' +
         QByteArray::number(Small + Medium + Large);
}

inline QByteArray FailureLine(const char* Name, char Digit) {
  // Six fields, as many as a benchmark line has; "Failed" stands where the small score would be.
  return QByteArray(Name) + '\t' + Digit + "\tFailed\t9999\t9999\t9999";
}

// A small run: two algorithms of four copies, one with a failed copy, a
// third with two copies, and the reference.
inline QByteArray SmallRun(const char* DateTime = "22.12.26 06:56:53", int Slowdown = 0) {
  // Slowdown changes one copy only: with 300 the first total rises from 130 to 430.
  return Block(
      {Line("CompareMem_TRV_SSE2_1_a", '0', 80, 40, 10 + Slowdown),
       Line("CompareMem_TRV_SSE2_1_b", '4', 82, 40, 10), Line("CompareMem_TRV_SSE2_1_c", '8', 81, 41, 10),
       Line("CompareMem_TRV_SSE2_1_d", 'C', 80, 42, 10), Line("CompareMem_NOX_IA32_2_a", '0', 100, 80, 20),
       FailureLine("CompareMem_NOX_IA32_2_b", '4'), Line("CompareMem_NOX_IA32_2_c", '8', 120, 90, 30),
       Line("CompareMem_NOX_IA32_2_d", 'C', 100, 81, 20), Line("CompareMem_QUM_Pas_3_a", '0', 90, 50, 15),
       Line("CompareMem_QUM_Pas_3_b", '4', 91, 50, 15), Line("CompareMemRTL", '0', 120, 60, 20)},
      "\r\n", DateTime);
}

inline void WriteFile(const QString& FileName, const QByteArray& Bytes) {
  // An existing file is emptied first, and the destructor closes it, so the bytes are there for
  // the next reader once this returns.
  QFile file(FileName);
  if (file.open(QIODevice::WriteOnly)) file.write(Bytes);
}

inline QByteArray ReadFile(const QString& FileName) {
  // A file that cannot be opened gives the same empty result as an empty file.
  QFile file(FileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
