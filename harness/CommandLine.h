// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// The arguments after the program name as the user typed them, read before
// the application object takes Qt's own options ("-style -C") out of argv,
// so that the tool's switches count wherever they stand.
QStringList TypedArguments(int Argc, char** Argv);

// Whether the arguments ask for the usage text: "-h" or "--help" anywhere.
// It wins over everything else, --version included.
bool AsksForHelp(const QStringList& Arguments);
// Whether the arguments ask for the program's name and version: "--version"
// anywhere. It wins over everything but the usage.
bool AsksForVersion(const QStringList& Arguments);

// Whether the arguments hold Qt's "-platform" (or "--platform") with no
// plugin name after it: last, or before another option or switch. Qt would
// take the next argument as the name and end the program with an abort.
bool PlatformLacksItsValue(const QStringList& Typed);

// What the program does where nobody can see its window.
enum class WithoutDisplay {
  RunBatch,   // B or V: the batch run goes as with a display
  ClearOnly,  // C and nothing else of the tool's: delete both files, status 0
  ShowUsage,  // anything else: the usage on standard error, status 2
};

// Typed: the arguments as typed. Left: what Qt left of them once it took its
// own options; Qt's options are not the tool's arguments.
WithoutDisplay ChooseWithoutDisplay(const QStringList& Typed, const QStringList& Left);

// The usage: the switches, what they do, and where the output goes.
QString UsageText(const QString& ProgramName);

// Why -platform without its value runs nothing, followed by the usage.
QString PlatformWithoutValueText(const QString& ProgramName);

// Why nothing runs without a display, followed by the usage.
QString NoDisplayText(const QString& ProgramName);

// What the program says without a display when it runs nothing (ShowUsage).
// Left: what Qt left of the arguments. Arguments that are none of the
// tool's switches are named, with a pointer to --help; without any, the
// text is NoDisplayText.
QString WithoutDisplayUsageText(const QString& ProgramName, const QStringList& Left);
