// SPDX-License-Identifier: MIT
#include "OptionTable.h"

#include <QCommandLineOption>
#include <algorithm>
#include <charconv>

namespace {

// Reads a command line by a table of option rows. ReadOptionTable makes a Qt option of each row,
// lets ProgramOptions parse the arguments, and then passes the values to each row's Read, which
// checks them and stores them in the caller's variable. The row makers capture that variable by
// reference, so it must outlive the reading of the table. Numbers go through WholeNumberIn, whose
// UsageError some rows catch to put their own wording in its place.
QString Text(const std::string& Bytes) { return QString::fromLocal8Bit(Bytes); }

// The argument as typed: a name that is no UTF-8 would not survive QString.
std::string AsTyped(const QString& Value, const std::vector<std::string>& Arguments) {
  for (const std::string& argument : Arguments) {
    // Each argument is decoded the way the parser's input was, so equal text leads back to the
    // bytes typed. The first match wins.
    if (Text(argument) == Value) return argument;
    const size_t equals = argument.find('=');
    // Only the first '=' splits, so "--csv=a=b" yields "a=b".
    if (equals != std::string::npos && Text(argument.substr(equals + 1)) == Value) return argument.substr(equals + 1);
  }
  // A value joined to a one-letter option, as in "-oFILE", matches neither form above and is
  // encoded again from the QString.
  return Value.toLocal8Bit().toStdString();
}

QCommandLineOption OptionOf(const OptionRow& Row) {
  QStringList names;
  for (const std::string& name : Row.Names) names.append(Text(name));
  // A value name makes Qt expect a value after the option; without one the option is a switch.
  return Row.ValueName.empty() ? QCommandLineOption(names) : QCommandLineOption(names, QString(), Text(Row.ValueName));
}

}  // namespace

ProgramRequest ReadOptionTable(const std::vector<OptionRow>& Table, const std::vector<std::string>& Arguments,
                               std::vector<std::string>& Operands) {
  ProgramOptions program;
  std::vector<QCommandLineOption> options;
  for (const OptionRow& row : Table) {
    // options[n] belongs to Table[n]; the reading loop below relies on the two staying in step.
    options.push_back(OptionOf(row));
    program.Add(options.back());
  }
  QStringList arguments;
  for (const std::string& argument : Arguments) arguments.append(Text(argument));
  const ProgramRequest request = program.Read(arguments);
  // Any other request returns before a row is read, so the rows' variables and Operands keep what
  // they held.
  if (request != ProgramRequest::Run) return request;
  const QCommandLineParser& parser = program.Parser();
  for (size_t n = 0; n < Table.size(); ++n) {
    if (Table[n].ValueName.empty()) {
      if (parser.isSet(options[n])) Table[n].Read("");
      continue;
    }
    // A repeated option has every value read, so a row that simply assigns keeps the last one.
    for (const QString& value : parser.values(options[n])) Table[n].Read(AsTyped(value, Arguments));
  }
  Operands.clear();
  for (const QString& operand : parser.positionalArguments()) Operands.push_back(AsTyped(operand, Arguments));
  return request;
}

OptionRow NotingGiven(OptionRow Row, bool& Given) {
  // The row's own Read runs first: if it throws, Given is not set. Given is never cleared here, so
  // the caller starts it as false.
  Row.Read = [&Given, read = std::move(Row.Read)](const std::string& Value) {
    read(Value);
    Given = true;
  };
  return Row;
}

OptionRow SwitchRow(const std::string& Name, bool& Target) {
  return {{Name}, "", [&Target](const std::string&) { Target = true; }};
}

OptionRow FileRow(const std::string& Name, std::string& Target) {
  return {{Name}, "FILE", [&Target, Name](const std::string& Value) {
            if (Value.empty()) throw UsageError("--" + Name + " needs a file name");
            Target = Value;
          }};
}

uint64_t WholeNumberIn(const std::string& Option, const std::string& Text, uint64_t Least, uint64_t Most) {
  uint64_t value = 0;
  const char* const end = Text.data() + Text.size();
  const auto [stop, error] = std::from_chars(Text.data(), end, value);
  // from_chars accepts neither a space nor a sign before an unsigned number and reports overflow
  // as an error. stop != end refuses trailing characters, as in "12x".
  if (Text.empty() || error != std::errc() || stop != end || value < Least || value > Most)
    throw UsageError(Option + " needs a whole number from " + std::to_string(Least) + " to " + std::to_string(Most) +
                     ", not \"" + Text + "\"");
  return value;
}

OptionRow AtLeastRow(const std::string& Name, const std::string& ValueName, int& Value, int Least) {
  return {{Name}, ValueName, [&Value, Name, Least](const std::string& Text) {
            try {
              // Least must not be negative: converted to uint64_t it would exceed the upper limit,
              // and every value would be refused.
              Value = int(WholeNumberIn("--" + Name, Text, uint64_t(Least), uint64_t(std::numeric_limits<int>::max())));
            } catch (const UsageError&) {
              // Replaces the message of WholeNumberIn, which would also name the largest int as
              // the upper limit.
              throw UsageError("--" + Name + " needs a whole number of " + std::to_string(Least) + " or more, not \"" +
                               Text + "\"");
            }
          }};
}

OptionRow SeedRow(std::optional<uint64_t>& Seed) {
  return WholeNumberRow("seed", "N", Seed, 0, std::numeric_limits<uint64_t>::max());
}

OptionRow ProcessorListRow(std::vector<int>& Processors) {
  return {{"cpu"}, "LIST", [&Processors](const std::string& Text) {
            const auto refuse = [&Text](const std::string& Why) {
              return UsageError("--cpu needs processor numbers (3, 3,9 or 8-11), not \"" + Text + "\"" + Why);
            };
            // Empty parts fail here too, so "3,,5" and "3," are refused. The inner error is
            // replaced by one that quotes the whole list.
            const auto number = [&](const std::string& Part) {
              try {
                return int(WholeNumberIn("--cpu", Part, 0, uint64_t(std::numeric_limits<int>::max())));
              } catch (const UsageError&) {
                throw refuse("");
              }
            };
            std::vector<int> list;
            size_t start = 0;
            for (;;) {
              const size_t comma = Text.find(',', start);
              const std::string part = Text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
              const size_t dash = part.find('-');
              // "0,4-6" gives the parts "0" (first and last both 0) and "4-6" (first 4, last 6),
              // so the list becomes 0, 4, 5, 6. Only the first dash splits: "1-2-3" leaves "2-3",
              // which is no number.
              const int first = number(dash == std::string::npos ? part : part.substr(0, dash));
              const int last = dash == std::string::npos ? first : number(part.substr(dash + 1));
              if (last < first) throw refuse(": a range runs upwards");
              for (int n = first; n <= last; ++n) {
                // Checked number by number, so overlaps between parts are found as well: "1-3,2"
                // is refused for 2.
                if (std::find(list.begin(), list.end(), n) != list.end())
                  throw refuse(": processor " + std::to_string(n) + " twice");
                list.push_back(n);
              }
              if (comma == std::string::npos) break;
              start = comma + 1;
            }
            // Assigned only after the whole text was accepted, so a refused list leaves Processors
            // alone. A second --cpu replaces the first list and does not add to it.
            Processors = std::move(list);
          }};
}

// "300", "300s", "5m", "1h": seconds unless a unit follows.
OptionRow DurationRow(const std::string& Name, std::chrono::seconds& Duration) {
  return {{Name}, "T", [&Duration, Name](const std::string& Text) {
            const std::string problem = "--" + Name +
                                        " needs a duration from 1s to 24h (\"90\", \"90s\", \"5m\", \"1h\"), not \"" +
                                        Text + "\"";
            uint64_t unit = 1;
            std::string digits = Text;
            if (!digits.empty() && (digits.back() == 's' || digits.back() == 'm' || digits.back() == 'h')) {
              unit = digits.back() == 's' ? 1 : digits.back() == 'm' ? 60 : 3600;
              digits.pop_back();
            }
            try {
              // The limit is divided by the unit before the number is read, so the product stays
              // within LongestDuration and cannot overflow. "5m" has unit 60 and a limit of 86400
              // / 60 = 1440, and gives 300 s. A unit alone, as in "m", leaves no digits and is
              // refused.
              Duration = std::chrono::seconds(unit * WholeNumberIn("", digits, 1, LongestDuration.count() / unit));
            } catch (const UsageError&) {
              throw UsageError(problem);
            }
          }};
}
