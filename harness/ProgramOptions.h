// SPDX-License-Identifier: MIT
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <stdexcept>

// The conventions every program of the tool keeps on its command line:
// -h/--help prints the usage and --version the program's name and version,
// both on standard output with status 0, whatever else stands beside them; an
// unknown option or a missing value is named on standard error with a
// pointer to --help, status 2.

// A command line the program cannot follow; the message says what is wrong.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class ProgramRequest {
  Run,      // the options were read; the program goes on
  Help,     // -h or --help
  Version,  // --version
};

// A parser that knows -h/--help and --version beside the program's own
// options. Options may stand anywhere among the other arguments; "--" ends
// them.
class ProgramOptions {
 public:
  ProgramOptions();
  QCommandLineParser& Parser() { return parser_; }

  // Adds Option to the parser; a switch (no value name) given as
  // "--name=VALUE" is then refused as taking no value.
  void Add(const QCommandLineOption& Option);

  // Reads Arguments (after the program name). Help and version win over
  // everything else, errors included. Throws UsageError naming an unknown
  // option as it was typed ("unknown option \"--colour\""), a missing value
  // or a value given to a switch ("--json takes no value").
  ProgramRequest Read(const QStringList& Arguments);

 private:
  QCommandLineParser parser_;
  QStringList switches_;  // the names of the options added as switches
};

// "tessarine-chart 2.0.1": the program's name and the version its result
// files carry, read from the running executable's version record.
QString VersionText(const QString& ProgramName);

// "Try 'tessarine-chart --help'.", the line after a usage error.
QString TryHelpText(const QString& ProgramName);
