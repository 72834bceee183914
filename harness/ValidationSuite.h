// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "CompareMemFunction.h"

class HarnessWindow;

// Draws of test 15 when it runs to its end: one per length, 8 to 267.
constexpr int ValidationTest15Draws = 260;

// The sixteen correctness tests of one candidate. Expected answers come from
// fixed expectations or from the reference CompareMem, called directly.
// A run touches only what is the suite's own (blocks, guard pages) and the
// generator state it is given, so suites on several threads, each with a
// state of its own, validate side by side.
//
// The suite's frame is in ValidationSuite.cpp, the tests in ValidationTests.cpp
// (their order and bodies are kept as defined, see docs/ARCHITECTURE.md), the
// guard pages in GuardPages.cpp, ValidateCandidate and the commands in
// ValidateCommand.cpp.
//
// NOTE: a fault inside a candidate leaves a test by siglongjmp, so the test
// blocks and guard pages belong to the suite, not to the tests: the tests only
// resize them, and Release() frees them on every way out.
class ValidationSuite {
 public:
  // Validates Candidate; test 15 draws from Random, which the suite advances.
  // DialogWindow shows the failure message box when its check box is ticked;
  // nullptr: no dialog.
  ValidationSuite(CompareMemFunction Candidate, uint32_t& Random, HarnessWindow* DialogWindow);
  // Validates the selected candidate (CurrentCandidate) with the process-wide
  // RandomState, and Window's failure dialog.
  explicit ValidationSuite(HarnessWindow& Window);
  ~ValidationSuite();
  ValidationSuite(const ValidationSuite&) = delete;
  ValidationSuite& operator=(const ValidationSuite&) = delete;

  // Runs tests 1 to 16 in order; false at the first that fails.
  bool RunAll();

  bool ValidationTest1();
  bool ValidationTest2();
  bool ValidationTest3();
  bool ValidationTest4();
  bool ValidationTest5();
  bool ValidationTest6();
  bool ValidationTest7();
  bool ValidationTest8();
  bool ValidationTest9();
  bool ValidationTest10();
  bool ValidationTest11();
  bool ValidationTest12();
  bool ValidationTest13();
  bool ValidationTest14();
  bool ValidationTest15();
  bool ValidationTest16();

  // The arguments of a failing call, as the last failure report got them.
  struct Failure {
    int32_t TestNumber;
    const void* P1;
    const void* P2;
    int32_t Length;
  };
  std::optional<Failure> LastFailure() const { return lastFailure_; }

  // Calls the candidate once more with the failing arguments (a fault there is
  // not caught here) and, when the check box is ticked, shows the message box.
  void ReportValidationFailure(int32_t TestNumber, const void* P1, const void* P2,
                               int32_t Length);

  // Arms (lowest bit of Protection set) or disarms the two guard pages of a
  // heap block of GuardBlockSize (GuardPageLayout.h: four pages, 16 KiB); see
  // the definition. Returns the test page between them.
  static uint8_t* GuardPages(void*& Block, uint32_t& Protection);

  // One sweep of test 16 over 32 lengths from FirstLength and 32 x 32
  // placements of the blocks against the bases.
  bool GuardPageSweep(uint8_t* Base1, uint8_t* Base2, int32_t FirstLength);

  // Disarms the guard pages of test 16 if they are armed.
  void DisarmGuardPages();
  // Disarms the guard pages and frees the test blocks. Idempotent.
  void Release();

 private:
  struct GuardedBlock {
    void* Block = nullptr;
    uint32_t Protection = 0;
  };

  // One call of the candidate under validation.
  uint8_t Call(const void* P1, const void* P2, int32_t Length) const { return candidate_(P1, P2, Length); }
  // A fresh zeroed block of Size bytes, reusing the storage.
  static void Reset(std::vector<uint8_t>& Block, size_t Size);

  CompareMemFunction candidate_;
  uint32_t& random_;
  HarnessWindow* dialogWindow_;
  std::vector<uint8_t> a_;
  std::vector<uint8_t> b_;
  GuardedBlock guard1_;
  GuardedBlock guard2_;
  std::optional<Failure> lastFailure_;
};

// What one validation of a candidate gave.
struct ValidationOutcome {
  bool Passed = false;
  // The failure report of the test that stopped the run, if one reported.
  std::optional<ValidationSuite::Failure> Failure;
  // The message of the fault or error that ended the run, if one did.
  std::string Error;
  // Whether that was a processor fault inside the candidate.
  bool ProcessorFault = false;
};

// Validates Candidate with a suite of its own under a fault guard; a fault or
// any other error counts as a failed run. Random and DialogWindow as for the
// suite. Safe on any thread, several at once, while a ProcessFaultHandlers
// lives (and on one thread without it); a dialog belongs to the window's
// thread only.
ValidationOutcome ValidateCandidate(CompareMemFunction Candidate, uint32_t& Random,
                                    HarnessWindow* DialogWindow = nullptr);

// The failure message box: "Function failed in ValidateN Length: L".
void ShowValidationFailureMessage(HarnessWindow& Window, const ValidationSuite::Failure& Failure);

// The Validate command: runs the suite on the selected candidate and appends
// the validation line (name, tab, digit, tab, "Passed" or "Failed"). Catches
// every error and fault. The suite runs on a worker thread while the window
// handles its events; the failure message box, when the check box is ticked,
// shows once it has stopped at the failing test.
void ValidateButtonClick(HarnessWindow& Window);

// The Validate command's window side, for a run whose verdict comes from
// elsewhere: the caption "Running" and the blue field, repainted at once ...
void ShowValidationRunning(HarnessWindow& Window);
// ... then the field's verdict colour, the validation line of Name and Digit,
// and the caption "Validate".
void ShowValidationVerdict(HarnessWindow& Window, const QString& Name, QChar Digit, bool Passed);
