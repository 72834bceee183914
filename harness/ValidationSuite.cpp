// SPDX-License-Identifier: MIT
// The suite's frame: the candidate and state it validates, the order of the
// tests, the failure report and the blocks it owns. The tests themselves are
// in ValidationTests.cpp, the guard pages of test 16 in GuardPages.cpp, the
// Validate command in ValidateCommand.cpp.
#include "ValidationSuite.h"

#include "CandidateRegistry.h"
#include "HarnessWindow.h"
#include "Random.h"

ValidationSuite::ValidationSuite(CompareMemFunction Candidate, uint32_t& Random,
                                 HarnessWindow* DialogWindow)
    : candidate_(Candidate), random_(Random), dialogWindow_(DialogWindow) {}

ValidationSuite::ValidationSuite(HarnessWindow& Window)
    : ValidationSuite(CurrentCandidate, RandomState, &Window) {}

ValidationSuite::~ValidationSuite() {
  try {
    Release();
  } catch (...) {
    // A page that cannot get its protection back is lost to the heap; there
    // is nothing better to do in a destructor.
  }
}

void ValidationSuite::Reset(std::vector<uint8_t>& Block, size_t Size) {
  Block.assign(Size, 0);
}

bool ValidationSuite::RunAll() {
  using Test = bool (ValidationSuite::*)();
  static constexpr Test Tests[] = {
      &ValidationSuite::ValidationTest1,  &ValidationSuite::ValidationTest2,
      &ValidationSuite::ValidationTest3,  &ValidationSuite::ValidationTest4,
      &ValidationSuite::ValidationTest5,  &ValidationSuite::ValidationTest6,
      &ValidationSuite::ValidationTest7,  &ValidationSuite::ValidationTest8,
      &ValidationSuite::ValidationTest9,  &ValidationSuite::ValidationTest10,
      &ValidationSuite::ValidationTest11, &ValidationSuite::ValidationTest12,
      &ValidationSuite::ValidationTest13, &ValidationSuite::ValidationTest14,
      &ValidationSuite::ValidationTest15, &ValidationSuite::ValidationTest16,
  };
  for (Test test : Tests) {
    if (!(this->*test)()) return false;
  }
  return true;
}

void ValidationSuite::ReportValidationFailure(int32_t TestNumber, const void* P1, const void* P2,
                                              int32_t Length) {
  lastFailure_ = Failure{TestNumber, P1, P2, Length};
  // The repeated call lets a debugger stop in the failing call.
  (void)Call(P1, P2, Length);
  if (dialogWindow_ != nullptr && dialogWindow_->ShowErrorDialogChecked()) {
    ShowValidationFailureMessage(*dialogWindow_, *lastFailure_);
  }
}

void ShowValidationFailureMessage(HarnessWindow& Window, const ValidationSuite::Failure& Failure) {
  Window.ShowMessage(QStringLiteral("Error"), QStringLiteral("Function failed in Validate%1 Length: %2")
                                                  .arg(Failure.TestNumber)
                                                  .arg(Failure.Length));
}

void ValidationSuite::Release() {
  DisarmGuardPages();
  std::vector<uint8_t>().swap(a_);
  std::vector<uint8_t>().swap(b_);
}
