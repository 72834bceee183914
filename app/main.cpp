// Command-line driver: validates every candidate, last to first, and prints
// the validation lines.
#include "CandidateRegistry.h"
#include "CandidateUnit.h"
#include "ConsoleWindow.h"
#include "ValidationSuite.h"

int main() {
  CallAlignmentFillers();
  ConsoleWindow window;
  FunctionSelectionRadioGroupClick(window);
  for (int index = window.CandidateCount() - 1; index >= 0; --index) {
    window.SetSelectedCandidateIndex(index);
    ValidateButtonClick(window);
  }
  return 0;
}
