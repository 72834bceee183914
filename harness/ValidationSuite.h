#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class HarnessWindow;

// The sixteen correctness tests of the selected candidate (CurrentCandidate).
// Expected answers come from fixed expectations or from the reference
// CompareMem, called directly.
//
// NOTE: a fault inside a candidate leaves a test by siglongjmp, so the test
// blocks and guard pages belong to the suite, not to the tests: the tests only
// resize them, and Release() frees them on every way out.
class ValidationSuite {
 public:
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
  // 16 KiB heap block; see the definition. Returns the test page between them.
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

  // A fresh zeroed block of Size bytes, reusing the storage.
  static void Reset(std::vector<uint8_t>& Block, size_t Size);

  HarnessWindow& window_;
  std::vector<uint8_t> a_;
  std::vector<uint8_t> b_;
  GuardedBlock guard1_;
  GuardedBlock guard2_;
  std::optional<Failure> lastFailure_;
};

// The Validate command: runs the suite on the selected candidate and appends
// the validation line (name, tab, digit, tab, "Passed" or "Failed"). Catches
// every error and fault.
void ValidateButtonClick(HarnessWindow& Window);
