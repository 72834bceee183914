// SPDX-License-Identifier: MIT
// The real program: refusals of bad input, and a short run on a tiny grid.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>

#include "FileBytes.h"
#include "ProgramRun.h"

namespace {

// Runs the program with Arguments, standard output and standard error apart.
struct SeparateRun {
  // Stays at -1 when the shell did not exit normally, a value that no expected status can equal.
  int Status = -1;
  std::string Output;
  std::string Errors;
};
// Runs the program through the shell and waits for it, with each stream redirected to a file of
// its own. The folder is named after this process, so test processes running side by side do not
// meet, while calls within one process use the same folder in turn.
SeparateRun RunApart(const std::vector<std::string>& Arguments) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("profile-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::string command = PROFILE_EXECUTABLE;
  for (const std::string& argument : Arguments) command += " '" + argument + "'";  // no quotes in our arguments
  command += " > " + (folder / "out").string() + " 2> " + (folder / "err").string();
  const int status = std::system(command.c_str());
  // WEXITSTATUS has a meaning only where WIFEXITED holds. Both files are read here, before the
  // folder goes.
  SeparateRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileText(folder / "out"), ReadFileText(folder / "err")};
  std::filesystem::remove_all(folder);
  return run;
}

TEST(ProfileProgram, BadInputGivesAMessageNamingTheValueAndStatusTwo) {
  const struct {
    std::vector<std::string> Arguments;
    const char* Expected;
  } cases[] = {
      {{"--lengths", "-1"}, "--lengths: -1 is below 0"},
      {{"--lengths", "0..5000000"}, "5000000 is above the buffer (4194304 bytes)"},
      {{"--lengths", "1,x"}, "\"x\" is no length"},
      {{"--align", "64/0"}, "offset 64 in \"64/0\" lies beyond 0 to 63"},
      {{"CompareMem_NoSuch_9_a"}, "no candidate matches \"CompareMem_NoSuch_9_a\""},
      {{"--routine", "./no-such-library.so:f"}, "no-such-library.so"},
      {{"CompareMemRTL", "--lengths", "4", "--cpu", "65000"}, "--cpu 65000: not a processor this process may use"},
      {{"--frobnicate"}, "unknown option \"--frobnicate\""},
  };
  for (const auto& item : cases) {
    // RunProgram gets the program's path as the first entry, as in an argv, so the lambda puts it
    // ahead of the arguments of the case.
    const ProgramRun run = RunProgram([&] {
      std::vector<std::string> arguments{PROFILE_EXECUTABLE};
      arguments.insert(arguments.end(), item.Arguments.begin(), item.Arguments.end());
      return arguments;
    }());
    // Status 2 stands for refused input; a CSV file that cannot be written or a failed ABI check
    // gives 1 in the tests below.
    EXPECT_EQ(run.ExitStatus, 2) << item.Arguments.front() << "\n" << run.Output;
    EXPECT_NE(run.Output.find(item.Expected), std::string::npos) << run.Output;
  }
}

TEST(ProfileProgram, ATinyGridEndToEnd) {
  const std::filesystem::path csv = std::filesystem::temp_directory_path() / ("profile-" + std::to_string(getpid()) + ".csv");
  // No --diff is given, so the default differences apply, and the number of points checked below
  // rests on them being none and last.
  const SeparateRun run = RunApart({"CompareMemRTL", "CompareMem_TRV_SSE2_11_a", "--lengths", "0,8,100", "--align",
                               "0/0,1/0", "--rounds", "3", "--time", "20s", "--seed", "5", "--json", "--csv",
                               csv.string()});
  ASSERT_EQ(run.Status, 0) << run.Errors;
  // The seed is reported on standard error, which leaves standard output to the JSON document
  // alone, so that it can be parsed whole.
  EXPECT_NE(run.Errors.find("seed 5"), std::string::npos) << run.Errors;
  const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(run.Output)).object();
  ASSERT_FALSE(json.isEmpty()) << run.Output.substr(0, 400);
  EXPECT_EQ(json["routines"].toArray().size(), 2);
  EXPECT_TRUE(json["context"].toObject()["complete"].toBool());
  const QJsonArray points = json["points"].toArray();
  ASSERT_EQ(points.size(), 2 * (3 + 2));  // none at every length, last where there is a byte
  for (const QJsonValue point : points) {
    for (const QJsonValue figures : point.toObject()["figures"].toArray()) {
      EXPECT_FALSE(figures.toObject()["wrong"].toBool());
      // One raw time for each of the three rounds.
      EXPECT_EQ(figures.toObject()["ns"].toArray().size(), 3);
      EXPECT_GT(figures.toObject()["medianNs"].toDouble(), 0);
    }
  }
  // One entry for each case of offsets and difference, however many lengths there are: 2 x 2 = 4.
  EXPECT_EQ(json["crossovers"].toArray().size(), 4);

  const std::string table = ReadFileText(csv);
  std::filesystem::remove(csv);
  // A header, then for each of the 10 points a line for each of the two routines and one for the
  // empty routine: 31 lines.
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 1 + 10 * 3);
  EXPECT_NE(table.find("1/0,last,100,CompareMem_TRV_SSE2_11_a,"), std::string::npos);
}

TEST(ProfileProgram, ACsvFileThatCannotBeWrittenGivesStatusOneAfterTheTable) {
  const SeparateRun run = RunApart({"CompareMemRTL", "--lengths", "4", "--align", "0/0", "--diff", "none", "--rounds",
                               "3", "--csv", "/nonexistent-folder/profile.csv"});
  // The measurement is not lost with the file: the report still comes out on standard output, and
  // the failure shows in the status and on standard error.
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Output.find("Crossovers:"), std::string::npos);
  EXPECT_NE(run.Errors.find("tessarine-profile: cannot write /nonexistent-folder/profile.csv: "), std::string::npos) << run.Errors;
}

TEST(ProfileProgram, UserRoutinesAreCheckedFirstAndTimedBesideTheCandidates) {
  const SeparateRun run = RunApart({"CompareMemRTL", "--routine", std::string(FIXTURE_CorrectCompare) + ":CorrectCompare",
                                    "--routine", std::string(FIXTURE_MemcmpStyle) + ":MemcmpStyle:memcmp", "--lengths",
                                    "8", "--align", "0/0", "--diff", "last", "--rounds", "3", "--json"});
  ASSERT_EQ(run.Status, 0) << run.Errors;
  const QJsonArray routines = QJsonDocument::fromJson(QByteArray::fromStdString(run.Output)).object()["routines"].toArray();
  // The named candidate comes first, then the user routines in the order of their options, each
  // called by its symbol without the library's path.
  ASSERT_EQ(routines.size(), 3);
  EXPECT_EQ(routines[1].toObject()["name"].toString(), "CorrectCompare");
  EXPECT_EQ(routines[2].toObject()["name"].toString(), "MemcmpStyle");

  // A routine that fails the check stops the run before there is any report, hence the empty
  // standard output.
  const SeparateRun broken = RunApart({"--routine", std::string(FIXTURE_ClobbersRbx) + ":ClobbersRbx", "--lengths", "8"});
  EXPECT_EQ(broken.Status, 1);
  EXPECT_NE(broken.Errors.find("ClobbersRbx fails the ABI check: "), std::string::npos) << broken.Errors;
  EXPECT_TRUE(broken.Output.empty());
}

}  // namespace
