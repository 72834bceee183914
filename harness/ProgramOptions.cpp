// SPDX-License-Identifier: MIT
#include "ProgramOptions.h"

#include "SystemInfoUnit.h"

namespace {

const QCommandLineOption HelpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
const QCommandLineOption VersionOption(QStringLiteral("version"));

// As typed: the parser keeps option names without their dashes, so the
// name is looked up among the arguments before "--" ("-platform",
// "--colour=red" as "--colour").
QString Typed(const QString& Name, const QStringList& Arguments) {
  for (const QString& argument : Arguments) {
    if (argument == QLatin1String("--")) break;
    const QString option = argument.section(u'=', 0, 0);
    if (option == u'-' + Name || option == QStringLiteral("--") + Name) return option;
  }
  return (Name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + Name;
}

}  // namespace

ProgramOptions::ProgramOptions() {
  // "-platform" is one option, not -p -l -a ...: a word after one dash is
  // read as a long option, as Qt's own programs take theirs.
  parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser_.addOption(HelpOption);
  parser_.addOption(VersionOption);
}

void ProgramOptions::Add(const QCommandLineOption& Option) {
  parser_.addOption(Option);
  if (Option.valueName().isEmpty()) switches_ += Option.names();
}

ProgramRequest ProgramOptions::Read(const QStringList& Arguments) {
  // The parser skips the first argument, the program's name.
  const bool read = parser_.parse(QStringList{QString()} + Arguments);
  if (parser_.isSet(HelpOption)) return ProgramRequest::Help;
  if (parser_.isSet(VersionOption)) return ProgramRequest::Version;
  if (read) return ProgramRequest::Run;

  const QStringList unknown = parser_.unknownOptionNames();
  // The parser words a value after a switch in a text of its own; the
  // message names the switch as the other errors name their options.
  for (const QString& argument : Arguments) {
    if (argument == QLatin1String("--")) break;
    const qsizetype equals = argument.indexOf(u'=');
    if (!argument.startsWith(QLatin1String("--")) || equals < 0) continue;
    if (switches_.contains(argument.mid(2, equals - 2)))
      throw UsageError(QStringLiteral("%1 takes no value").arg(argument.left(equals)).toStdString());
  }
  // The parser takes the argument after an option as its value, whatever it
  // is, so a value is missing only after the last argument.
  if (unknown.isEmpty() && !Arguments.isEmpty())
    throw UsageError(QStringLiteral("%1 needs a value").arg(Arguments.last()).toStdString());
  if (unknown.isEmpty()) throw UsageError(parser_.errorText().toStdString());
  QStringList names;
  for (const QString& name : unknown) names.append(u'"' + Typed(name, Arguments) + u'"');
  throw UsageError(((names.size() == 1 ? QStringLiteral("unknown option ") : QStringLiteral("unknown options ")) +
                    names.join(QStringLiteral(", ")))
                       .toStdString());
}

QString VersionText(const QString& ProgramName) {
  return ProgramName + u' ' + QString::fromStdString(GetProgramVersion());
}

QString TryHelpText(const QString& ProgramName) { return QStringLiteral("Try '%1 --help'.").arg(ProgramName); }
