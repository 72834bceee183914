// SPDX-License-Identifier: MIT
// The Validate command and the one validation of a candidate that it, Validate
// All and the companions run: a suite under a fault guard.
#include "CandidateRegistry.h"
#include "EventSlices.h"
#include "FaultGuard.h"
#include "HarnessWindow.h"
#include "Random.h"
#include "ValidationSuite.h"

ValidationOutcome ValidateCandidate(CompareMemFunction Candidate, uint32_t& Random,
                                    HarnessWindow* DialogWindow) {
  ValidationOutcome outcome;
  try {
    ValidationSuite suite(Candidate, Random, DialogWindow);
    auto run = [&suite, &outcome] { outcome.Passed = suite.RunAll(); };
    try {
      RunFaultGuarded(run);
    } catch (...) {
      outcome.Failure = suite.LastFailure();
      suite.Release();
      throw;
    }
    outcome.Failure = suite.LastFailure();
  } catch (const ProcessorFault& fault) {
    outcome.Passed = false;
    outcome.Error = fault.what();
    outcome.ProcessorFault = true;
  } catch (const std::exception& error) {
    outcome.Passed = false;
    outcome.Error = error.what();
  } catch (...) {
    outcome.Passed = false;
    outcome.Error = "Unknown error";
  }
  return outcome;
}

void ShowValidationRunning(HarnessWindow& Window) {
  Window.SetButtonCaption(CommandButton::ValidateButton, QStringLiteral("Running"));
  Window.SetFieldColour(ResultField::ValidationEdit, FieldColour::Blue);
  Window.Repaint();
}

void ShowValidationVerdict(HarnessWindow& Window, const QString& Name, QChar Digit, bool Passed) {
  Window.SetFieldColour(ResultField::ValidationEdit, Passed ? FieldColour::Green : FieldColour::Red);
  Window.AppendReportLine(Name + u'\t' + Digit + u'\t' +
                          (Passed ? QStringLiteral("Passed") : QStringLiteral("Failed")));
  Window.SetButtonCaption(CommandButton::ValidateButton, QStringLiteral("Validate"));
}

void ValidateButtonClick(HarnessWindow& Window) {
  ShowValidationRunning(Window);
  QString name;
  QChar digit;
  bool passed = false;
  try {
    name = Window.SelectedCandidateCaption();
    digit = AlignmentDigit();
    // Every fault and error of the run itself counts as a failed run there;
    // the message is not shown.
    ValidationOutcome outcome;
    const CompareMemFunction candidate = CurrentCandidate;
    RunHandlingEvents(Window, [&outcome, candidate] { outcome = ValidateCandidate(candidate, RandomState); });
    passed = outcome.Passed;
    // The box of a test that reported its failure, unless the repeated call
    // of the failing arguments faulted: the suite shows none then either.
    if (!passed && outcome.Failure && outcome.Error.empty() && Window.ShowErrorDialogChecked())
      ShowValidationFailureMessage(Window, *outcome.Failure);
  } catch (...) {
    passed = false;
    try {
      name = Window.SelectedCandidateCaption();
    } catch (...) {
      // Nothing better to name the line with; it still says "Failed".
    }
    digit = AlignmentDigit();
  }
  ShowValidationVerdict(Window, name, digit, passed);
}
