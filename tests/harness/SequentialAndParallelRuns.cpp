// SPDX-License-Identifier: MIT
// Validate All over the whole list with broken fixture candidates mixed in,
// once one by one (the failure dialog wanted) and once side by side.
//
// NOTE: the run one by one takes minutes; this binary's tests carry the
// label slow.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "BrokenCandidates.h"
#include "CandidateListWindow.h"
#include "ParallelValidation.h"
#include "RunAllCommands.h"
#include "ParallelValidationFixtures.h"
#include "QStringPrinting.h"
#include "Random.h"

namespace {

// The file without the date and time at the start of its first line.
QByteArray WithoutDateAndTime(const QString& FileName) {
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  const qsizetype end = bytes.indexOf("] ");
  return bytes.startsWith('[') && end > 0 ? bytes.mid(end) : bytes;
}

std::vector<CandidateEntry> ListWithFixtures() {
  std::vector<CandidateEntry> entries = CandidateTable();
  // The list runs from the last entry to the first: the slow one first, with
  // a candidate behind it whose verdict depends on the generator state.
  entries.push_back({QStringLiteral("CompareMem_Fixture_FillBytes_a"), WrongOnSomeFillBytes});
  entries.push_back({QStringLiteral("CompareMem_Fixture_Slow"), SlowReturnsTwo});
  entries.insert(entries.begin() + 70, {QStringLiteral("CompareMem_Fixture_FillBytes_b"), WrongOnSomeFillBytes});
  entries.insert(entries.begin() + 71, {QStringLiteral("CompareMem_Fixture_ReturnsTwo"), BrokenReturnsTwo});
  entries.insert(entries.begin() + 40, {QStringLiteral("CompareMem_Fixture_ReadsPastEnd"), ReadsPastEndAndRecordsPages});
  entries.insert(entries.begin() + 1, {QStringLiteral("CompareMem_Fixture_Faults"), BrokenFaults});
  return entries;
}

struct ValidateAllRun {
  std::unique_ptr<CandidateListWindow> Window;
  QByteArray File;
  uint32_t RandomAfter;
  qint64 Milliseconds;
};

ValidateAllRun ValidateAllOf(bool OneByOne, const QTemporaryDir& Folder) {
  ValidateAllRun run{std::make_unique<CandidateListWindow>(ListWithFixtures()), {}, 0, 0};
  run.Window->ShowErrorDialog = OneByOne;
  const QString fileName = Folder.filePath(OneByOne ? "one-by-one.txt" : "side-by-side.txt");
  QStringList history;
  RandomState = 4242;
  QElapsedTimer clock;
  clock.start();
  ValidateAll(*run.Window, run.Window->Routines(), fileName, history);
  run.Milliseconds = clock.elapsed();
  run.RandomAfter = RandomState;
  run.File = WithoutDateAndTime(fileName);
  return run;
}

TEST(SequentialAndParallelRuns, SideBySideGivesTheBlockAndWindowOfARunOneByOne) {
  QTemporaryDir folder;
  const ValidateAllRun oneByOne = ValidateAllOf(true, folder);
  const ValidateAllRun sideBySide = ValidateAllOf(false, folder);
  RecordProperty("OneByOneSeconds", static_cast<int>(oneByOne.Milliseconds / 1000));
  RecordProperty("SideBySideSeconds", static_cast<int>(sideBySide.Milliseconds / 1000));

  ASSERT_FALSE(oneByOne.File.isEmpty());
  EXPECT_EQ(sideBySide.File, oneByOne.File);
  EXPECT_EQ(sideBySide.RandomAfter, oneByOne.RandomAfter);
  const CandidateListWindow& one = *oneByOne.Window;
  const CandidateListWindow& side = *sideBySide.Window;
  EXPECT_EQ(side.Report, one.Report);
  EXPECT_EQ(side.SelectedAtLine, one.SelectedAtLine);
  EXPECT_EQ(side.Selected, 0);
  EXPECT_EQ(side.ColourHistory, one.ColourHistory);
  EXPECT_EQ(side.CaptionHistory, one.CaptionHistory);
  EXPECT_EQ(side.Repaints, one.Repaints);
  EXPECT_TRUE(side.Messages.empty());
  EXPECT_EQ(one.Messages.size(), 4u) << "one box per failed run that did not fault";
  EXPECT_GE(TestPagesCalledOn().Pages.size(), 2u) << "the test pages";
  EXPECT_TRUE(GuardPagesOfRecordedPagesRestored()) << "a guard page was left behind";

  // The fixtures failed and every real candidate passed.
  const int count = static_cast<int>(one.Entries.size());
  ASSERT_EQ(one.Report.size(), count);
  for (int line = 0; line < count; ++line) {
    const QString& name = one.Entries[static_cast<size_t>(count - 1 - line)].DisplayName;
    const bool fixture = name.startsWith(QStringLiteral("CompareMem_Fixture_"));
    EXPECT_TRUE(one.Report[line].endsWith(fixture ? u"\tFailed" : u"\tPassed")) << one.Report[line].toStdString();
  }
}

}  // namespace
