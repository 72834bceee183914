// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "CandidateRegistry.h"
#include "FakeWindow.h"
#include "ValidationSuite.h"

namespace {

// Copy a of every registered algorithm; the placement test shows the other
// copies are the same bytes, and the validation run of the tool covers them.
std::vector<int> FirstCopies() {
  std::vector<int> indexes;
  const auto& table = CandidateTable();
  for (size_t index = 1; index < table.size(); ++index)
    if (table[index].DisplayName.endsWith(u'a')) indexes.push_back(static_cast<int>(index));
  return indexes;
}

class ValidationOfEveryAlgorithm : public ::testing::TestWithParam<int> {};

TEST_P(ValidationOfEveryAlgorithm, PassesAllSixteenTests) {
  FakeWindow window;
  window.ShowErrorDialog = true;  // a failure names its test in the message
  window.SetSelectedCandidateIndex(GetParam());
  ValidateButtonClick(window);
  ASSERT_EQ(window.Report.size(), 1);
  EXPECT_TRUE(window.Report[0].endsWith(u"\tPassed")) << window.Report[0].toStdString();
  for (const auto& message : window.Messages) ADD_FAILURE() << message.Text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(CopyA, ValidationOfEveryAlgorithm, ::testing::ValuesIn(FirstCopies()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return CandidateTable()[static_cast<size_t>(info.param)].DisplayName.toStdString();
                         });

}  // namespace
