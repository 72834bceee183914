// SPDX-License-Identifier: MIT
#include "CheckReport.h"

#include <QJsonArray>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <exception>

#include "JsonFields.h"
#include "SystemDescription.h"

namespace {

// BenchmarkComparison.cpp has its own constant with this text for progress and fault messages.
// Change both together, or the report and those messages will name the reference differently.
const std::string ReferenceName = "CompareMem";

// snprintf cuts off a result longer than the buffer instead of writing past it. Fixed(12.34, 1)
// gives "12.3".
std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The C library chooses the form that %p prints. Both reports take the address from here, so they
// show the same text.
std::string AddressText(const void* address) {
  char text[32];
  std::snprintf(text, sizeof text, "%p", address);
  return text;
}

// The early return also keeps the unsigned subtraction below from wrapping round to a huge count.
// Text that is too long is kept whole and pushes the later columns right. The width counts bytes,
// not characters.
std::string Padded(const std::string& text, size_t width, bool right) {
  if (text.size() >= width) return text;
  const std::string fill(width - text.size(), ' ');
  return right ? fill + text : text + fill;
}

// Valid only for a check that was asked for and is empty. RunCheck stops early only after a failed
// ABI check or a failed validation, so a passed ABI check leaves validation as the cause. After a
// full run the answer means nothing, so callers must look at the optional first.
std::string NotRunReason(const CheckResult& result) {
  return result.Abi.Passed ? "validation failed" : "the ABI check failed";
}

std::string ValidationText(const RoutineValidation& outcome) {
  if (outcome.Passed) return "Passed";
  std::string text = "Failed";
  if (outcome.Failure)
    text += " in test " + std::to_string(outcome.Failure->TestNumber) + ", Length " +
            std::to_string(outcome.Failure->Length);
  // The fault goes in brackets after a test position and after a comma without one. Test 3, Length
  // 11 and fault "x" give "Failed in test 3, Length 11 (x)"; the fault alone gives "Failed, x".
  if (!outcome.Fault.empty()) text += outcome.Failure ? " (" + outcome.Fault + ")" : ", " + outcome.Fault;
  return text;
}

std::string ScoresRow(const std::string& name, size_t nameWidth, const RoundsSummary& summary,
                      bool withSpread) {
  std::string row = "  " + Padded(name, nameWidth, false);
  // The three int32_t scores are widened so that the list has one element type with the 64-bit
  // total. Each score fills 8 places, matching the header words in BenchmarkText, so 1234 gets
  // four spaces before it.
  for (int64_t score : {int64_t{summary.Best.Small}, int64_t{summary.Best.Medium},
                        int64_t{summary.Best.Large}, summary.Best.Total})
    row += Padded(std::to_string(score), 8, true);
  // Summarise leaves Spread empty for some inputs even with several rounds, and the dash keeps the
  // column filled.
  if (withSpread) row += Padded(summary.Spread ? Fixed(*summary.Spread, 1) + "%" : "-", 9, true);
  return row + "\n";
}

// Reads result.Benchmark without a test, so the caller must know that the benchmark ran. After a
// fault the text gives only the reason, without a table, even if some rounds had finished.
std::string BenchmarkText(const CheckResult& result) {
  const BenchmarkComparison& comparison = *result.Benchmark;
  if (!comparison.Fault.empty()) return "Benchmark: Failed, " + comparison.Fault + "\n";
  const int rounds = result.Options.Repeat;
  const bool withSpread = rounds > 1;
  const std::string& name = result.Options.Symbol;
  // The longer name sets the width of the first column for the header and both rows. For "memcmp"
  // that is 10 for the reference's name plus 2, so 12.
  const size_t nameWidth = std::max(name.size(), ReferenceName.size()) + 2;
  std::string text = "Benchmark: scores as the tool's, smaller is faster";
  text += withSpread ? "; best of " + std::to_string(rounds) + " rounds\n" : "\n";
  text += "  " + Padded("routine", nameWidth, false) + "   small  medium   large   total" +
          (withSpread ? "   spread" : "") + "\n";
  text += ScoresRow(name, nameWidth, Summarise(comparison.Routine), withSpread);
  text += ScoresRow(ReferenceName, nameWidth, Summarise(comparison.Reference), withSpread);
  const std::optional<double> ratio = TotalRatio(comparison);
  text += "Ratio of the totals, " + name + " / " + ReferenceName + ": " +
          (ratio ? Fixed(*ratio, 2) : std::string("none, the reference's total is 0")) + "\n";
  return text;
}

// The total becomes a double, as JSON numbers are in Qt. A double holds whole numbers exactly up
// to 2^53, far above any sum of three int32_t scores.
QJsonObject ScoresJson(const BenchmarkScores& scores) {
  return {{"small", scores.Small},
          {"medium", scores.Medium},
          {"large", scores.Large},
          {"total", static_cast<double>(scores.Total)}};
}

QJsonObject RoundsJson(const std::string& name, const std::vector<BenchmarkScores>& rounds) {
  const RoundsSummary summary = Summarise(rounds);
  QJsonArray all;
  for (const BenchmarkScores& scores : rounds) all.append(ScoresJson(scores));
  QJsonObject object{{"name", JsonText(name)}, {"rounds", all}};
  // Without a finished round the summary holds only zeros, which would read like measured scores,
  // so both members are left out.
  if (!rounds.empty()) {
    object["best"] = ScoresJson(summary.Best);
    object["worstTotal"] = static_cast<double>(summary.WorstTotal);
  }
  if (summary.Spread) object["spreadPercent"] = *summary.Spread;
  return object;
}

// Gives one of three verdicts. "Not run" comes with the reason, while "Failed" comes with the test
// and length, the fault, or both, as far as the outcome has them.
QJsonObject ValidationJson(const CheckResult& result) {
  if (!result.Validation) return {{"verdict", "Not run"}, {"reason", JsonText(NotRunReason(result))}};
  const RoutineValidation& outcome = *result.Validation;
  QJsonObject object{{"verdict", outcome.Passed ? "Passed" : "Failed"}};
  if (outcome.Failure) {
    object["test"] = outcome.Failure->TestNumber;
    object["length"] = outcome.Failure->Length;
  }
  if (!outcome.Fault.empty()) object["fault"] = JsonText(outcome.Fault);
  return object;
}

// Unlike the text report, this keeps the finished rounds of a benchmark that failed. The "rounds"
// member is the number asked for, so after a fault the arrays inside "routine" and "reference" can
// be shorter.
QJsonObject BenchmarkJson(const CheckResult& result) {
  if (!result.Benchmark) return {{"verdict", "Not run"}, {"reason", JsonText(NotRunReason(result))}};
  const BenchmarkComparison& comparison = *result.Benchmark;
  QJsonObject object{{"verdict", comparison.Fault.empty() ? "Passed" : "Failed"},
                     {"rounds", result.Options.Repeat},
                     {"routine", RoundsJson(result.Options.Symbol, comparison.Routine)},
                     {"reference", RoundsJson(ReferenceName, comparison.Reference)}};
  if (!comparison.Fault.empty()) object["fault"] = JsonText(comparison.Fault);
  // After a fault the two sides may have different numbers of rounds, so no ratio is given even
  // where TotalRatio could work one out.
  if (const std::optional<double> ratio = TotalRatio(comparison); ratio && comparison.Fault.empty())
    object["ratio"] = *ratio;
  return object;
}

}  // namespace

std::string CheckReportText(const CheckResult& Result) {
  const CheckOptions& options = Result.Options;
  std::string text = "Routine: " + options.Symbol + " in " + options.Library + " at " +
                     AddressText(Result.Address) +
                     (options.MemcmpStyle ? ", memcmp-style (0 when equal)" : "") + "\n";
  text += "ABI check: " + (Result.Abi.Passed ? "Passed" : "Failed, " + Result.Abi.Problem) + "\n";
  // Built for every result but used only where a check is empty; for a run that went through, the
  // words would be wrong.
  const std::string notRun = "not run, " + NotRunReason(Result);
  if (options.Validate)
    text += "Validation: " + (Result.Validation ? ValidationText(*Result.Validation) : notRun) + "\n";
  if (options.Benchmark)
    text += Result.Benchmark ? BenchmarkText(Result) : "Benchmark: " + notRun + "\n";
  text += std::string("Result: ") + (Result.Passed() ? "Passed" : "Failed") + "\n";
  return text;
}

std::string CheckReportJson(const CheckResult& Result, const QJsonObject& System) {
  const CheckOptions& options = Result.Options;
  QJsonObject abi{{"verdict", Result.Abi.Passed ? "Passed" : "Failed"}};
  if (!Result.Abi.Passed) abi["problem"] = JsonText(Result.Abi.Problem);
  QJsonObject object{{"library", JsonText(options.Library)},
                     {"symbol", JsonText(options.Symbol)},
                     {"memcmpStyle", options.MemcmpStyle},
                     {"address", JsonText(AddressText(Result.Address))},
                     {"system", System},
                     {"abiCheck", abi},
                     {"verdict", Result.Passed() ? "Passed" : "Failed"}};
  // A missing member means that the check was not asked for; a check that was asked for but never
  // reached is present with the verdict "Not run".
  if (options.Validate) object["validation"] = ValidationJson(Result);
  if (options.Benchmark) object["benchmark"] = BenchmarkJson(Result);
  return IndentedJson(object);
}

// There is no CheckResult to draw on here, so the object has no address and no "abiCheck", and the
// system description is fetched here instead of being passed in.
std::string CheckFailureJson(const CheckOptions& Options, const char* Verdict, const std::string& Problem) {
  const QJsonObject object{{"library", JsonText(Options.Library)},
                           {"symbol", JsonText(Options.Symbol)},
                           {"memcmpStyle", Options.MemcmpStyle},
                           {"system", SystemDescriptionJson()},
                           {"verdict", Verdict},
                           {"error", JsonText(Problem)}};
  return IndentedJson(object);
}
