#include "ValidationSuite.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "CandidateRegistry.h"
#include "FaultGuard.h"
#include "HarnessWindow.h"
#include "PageProtection.h"
#include "Random.h"

namespace {

constexpr size_t GuardBlockSize = 16384;

void Fill(std::vector<uint8_t>& block, uint8_t value) {
  std::memset(block.data(), value, block.size());
}

void Copy(std::vector<uint8_t>& to, const std::vector<uint8_t>& from) {
  std::memcpy(to.data(), from.data(), from.size());
}

}  // namespace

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
    dialogWindow_->ShowMessage(QStringLiteral("Error"), QStringLiteral("Function failed in Validate%1 Length: %2")
                                                     .arg(TestNumber)
                                                     .arg(Length));
  }
}

bool ValidationSuite::ValidationTest1() {
  Reset(a_, 2);
  Reset(b_, 2);
  Fill(a_, 0x58);
  Fill(b_, 0x58);
  if (Call(a_.data(), b_.data(), 2) != 1) {
    ReportValidationFailure(1, a_.data(), b_.data(), 2);
    return false;
  }
  return true;
}

bool ValidationSuite::ValidationTest2() {
  Reset(a_, 6);
  Reset(b_, 6);
  Fill(a_, 0x58);
  Fill(b_, 0x58);
  const uint8_t expected = CompareMem(a_.data(), b_.data(), 0);
  if (Call(a_.data(), b_.data(), 0) != expected) {
    ReportValidationFailure(2, a_.data(), b_.data(), 6);
    return false;
  }
  return true;
}

bool ValidationSuite::ValidationTest3() {
  Reset(a_, 6);
  const uint8_t expected = CompareMem(a_.data(), a_.data(), 6);
  if (Call(a_.data(), a_.data(), 6) != expected) {
    ReportValidationFailure(3, a_.data(), a_.data(), 6);
    return false;
  }
  return true;
}

bool ValidationSuite::ValidationTest4() {
  Reset(a_, 10);
  Reset(b_, 10);
  Fill(a_, 0x58);
  Fill(b_, 0x58);
  if (Call(a_.data(), b_.data(), -10) != 1) {
    ReportValidationFailure(4, a_.data(), b_.data(), 10);
    return false;
  }
  return true;
}

bool ValidationSuite::ValidationTest5() {
  Reset(a_, 10);
  Reset(b_, 10);
  Fill(a_, 0x58);
  Fill(b_, 0x41);
  if (Call(a_.data(), b_.data(), -10) != 1) {
    ReportValidationFailure(5, a_.data(), b_.data(), 10);
    return false;
  }
  return true;
}

bool ValidationSuite::ValidationTest6() {
  Reset(a_, 10);
  Reset(b_, 10);
  Fill(a_, 0x58);
  Copy(b_, a_);
  if (Call(a_.data(), b_.data(), 10) != 1) {
    ReportValidationFailure(6, a_.data(), b_.data(), 10);
    return false;
  }
  return true;
}

bool ValidationSuite::ValidationTest7() {
  Reset(a_, 0);
  Reset(b_, 0);
  for (int32_t L = 1; L <= 1000; ++L) {
    a_.resize(L);
    b_.resize(L);
    Fill(a_, 0x23);
    Copy(b_, a_);
    if (Call(a_.data(), b_.data(), L) != 1) {
      ReportValidationFailure(7, a_.data(), b_.data(), L);
      return false;
    }
  }
  return true;
}

bool ValidationSuite::ValidationTest8() {
  Reset(a_, 0);
  Reset(b_, 0);
  for (int32_t L = 1; L <= 1000; ++L) {
    a_.resize(L);
    b_.resize(L);
    Fill(a_, 0x23);
    Fill(b_, 0x28);
    if (Call(a_.data(), b_.data(), L) != 0) {
      ReportValidationFailure(8, a_.data(), b_.data(), L);
      return false;
    }
  }
  return true;
}

bool ValidationSuite::ValidationTest9() {
  Reset(a_, 0);
  Reset(b_, 0);
  for (int32_t L = 100000; L >= 1; --L) {
    a_.resize(L);
    b_.resize(L);
    Fill(a_, 0x31);
    Copy(b_, a_);
    b_[L - 1] = 0x68;
    if (Call(a_.data(), b_.data(), L) != 0) {
      ReportValidationFailure(9, a_.data(), b_.data(), L);
      return false;
    }
  }
  return true;
}

bool ValidationSuite::ValidationTest10() {
  Reset(a_, 0);
  Reset(b_, 0);
  for (int32_t L = 3000; L >= 2; --L) {
    a_.resize(L);
    b_.resize(L);
    Fill(a_, 0x61);
    Copy(b_, a_);
    for (int32_t i = 1; i <= L; ++i) {
      b_[L - i] = 0x73;
      if (Call(a_.data(), b_.data(), L) != 0) {
        ReportValidationFailure(10, a_.data(), b_.data(), L);
        return false;
      }
    }
  }
  return true;
}

bool ValidationSuite::ValidationTest11() {
  Reset(a_, 0);
  Reset(b_, 0);
  for (int32_t L = 300; L >= 2; --L) {
    a_.resize(L);
    b_.resize(L);
    Fill(a_, 0x41);
    Copy(b_, a_);
    for (int32_t i = 1; i <= L; ++i) {
      b_[L - i] = 0x51;
      if (Call(a_.data(), b_.data(), L) != 0) {
        ReportValidationFailure(11, a_.data(), b_.data(), L);
        return false;
      }
      b_[L - i] = 0x41;
    }
  }
  return true;
}

bool ValidationSuite::ValidationTest12() {
  Reset(a_, 0);
  Reset(b_, 0);
  for (int32_t L = 100; L >= 2; --L) {
    a_.resize(L);
    b_.resize(L);
    Fill(a_, 0x41);
    Copy(b_, a_);
    for (int32_t s = 0; s <= L - 1; ++s) {
      for (int32_t k = 0; k <= L - s - 1; ++k) {
        std::memset(a_.data() + s, 0x51, static_cast<size_t>(L - s - k));
        if (Call(a_.data(), b_.data(), L) != 0) {
          ReportValidationFailure(12, a_.data(), b_.data(), L);
          return false;
        }
        Copy(a_, b_);
      }
    }
  }
  return true;
}

bool ValidationSuite::ValidationTest13() {
  Reset(a_, 0);
  Reset(b_, 0);
  for (int32_t L = 113; L >= 2; --L) {
    a_.resize(L);
    b_.resize(L);
    Fill(a_, 0x41);
    Copy(b_, a_);
    for (int32_t s = 0; s <= L - 1; ++s) {
      for (int32_t k = 0; k <= L - s - 1; ++k) {
        for (int32_t o = 0; o <= L - 1; ++o) {
          std::memset(a_.data() + s, 0x51, static_cast<size_t>(L - s - k));
          const uint8_t* p1 = a_.data() + o;
          const uint8_t* p2 = b_.data() + o;
          const uint8_t expected = CompareMem(p1, p2, L - o);
          if (Call(p1, p2, L - o) != expected) {
            ReportValidationFailure(13, p1, p2, L - o);
            return false;
          }
          Copy(a_, b_);
        }
      }
    }
  }
  return true;
}

bool ValidationSuite::ValidationTest14() {
  Reset(a_, 0);
  Reset(b_, 0);
  for (int32_t L = 4; L <= 167; ++L) {
    a_.resize(L);
    b_.resize(L);
    Fill(a_, 0xFF);
    Fill(b_, 0xFF);
    uint8_t* const a = a_.data() + (L - 4);
    uint8_t* const b = b_.data() + (L - 4);
    for (uint8_t v1 = 0; v1 <= 2; ++v1)
      for (uint8_t v2 = 0; v2 <= 2; ++v2)
        for (uint8_t v3 = 0; v3 <= 2; ++v3)
          for (uint8_t v4 = 0; v4 <= 2; ++v4)
            for (uint8_t v5 = 0; v5 <= 2; ++v5)
              for (uint8_t v6 = 0; v6 <= 10; ++v6)
                for (uint8_t v7 = 0; v7 <= 10; ++v7)
                  for (uint8_t v8 = 0; v8 <= 10; ++v8) {
                    a[0] = v1;
                    b[0] = v2;
                    a[1] = v3;
                    b[1] = v4;
                    a[2] = v5;
                    b[2] = v6;
                    a[3] = v7;
                    b[3] = v8;
                    const uint8_t expected = CompareMem(a_.data(), b_.data(), L);
                    if (Call(a_.data(), b_.data(), L) != expected) {
                      ReportValidationFailure(14, a_.data(), b_.data(), L);
                      return false;
                    }
                  }
  }
  return true;
}

bool ValidationSuite::ValidationTest15() {
  Reset(a_, 0);
  Reset(b_, 0);
  for (int32_t L = 8; L <= 267; ++L) {
    a_.resize(L);
    b_.resize(L);
    const uint8_t r = static_cast<uint8_t>(NextRandom(random_, 255));
    Fill(a_, r);
    Fill(b_, r);
    uint8_t* const a = a_.data() + (L - 8);
    uint8_t* const b = b_.data() + (L - 8);
    // Sixteen one-bit counters w1 (outermost) to w16 (innermost): w1 is the
    // highest bit of the pattern.
    for (uint32_t pattern = 0; pattern < 65536; ++pattern) {
      for (int j = 0; j < 8; ++j) {
        a[j] = (pattern >> (15 - 2 * j)) & 1;
        b[j] = (pattern >> (14 - 2 * j)) & 1;
      }
      const uint8_t expected = CompareMem(a_.data(), b_.data(), L);
      if (Call(a_.data(), b_.data(), L) != expected) {
        ReportValidationFailure(15, a_.data(), b_.data(), L);
        return false;
      }
    }
  }
  return true;
}

// Arming: a 16 KiB block from the heap; the pages at Base + 4096 and
// Base + 12288 (Base = Block rounded down to a page) get Protection, and the
// second page's previous protection is stored back into Protection. The test
// page Base + 8192 lies between them; all three pages lie inside the block.
// Disarming gives both pages the saved protection and frees the block.
uint8_t* ValidationSuite::GuardPages(void*& Block, uint32_t& Protection) {
  const bool arming = (Protection & 1) != 0;
  if (arming) {
    Block = std::malloc(GuardBlockSize);
    if (Block == nullptr) throw std::bad_alloc();
  }
  uint8_t* const base =
      reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(Block) & ~uintptr_t{PageSize - 1});
  const uint32_t requested = Protection;
  uint32_t firstPrevious = 0;
  try {
    firstPrevious = ChangePageProtection(base + 4096, requested);
    Protection = ChangePageProtection(base + 12288, requested);
  } catch (...) {
    if (arming) {
      // Leave nothing protected behind and give the block back.
      if (firstPrevious != 0) ChangePageProtection(base + 4096, firstPrevious);
      std::free(Block);
      Block = nullptr;
    }
    throw;
  }
  if (!arming) {
    std::free(Block);
    Block = nullptr;
  }
  return base + 8192;
}

namespace {

// The arguments of the call in progress; read after a fault to report it.
struct SweepCall {
  uint8_t* Base1;
  uint8_t* Base2;
  int32_t FirstLength;
  uint8_t* P1 = nullptr;
  uint8_t* P2 = nullptr;
  int32_t Length = 0;
  bool Failed = false;
};

// An even base is a test page's first byte, an odd one its last byte.
inline uint8_t* Place(uint8_t* base, int32_t distance, int32_t length) {
  if ((reinterpret_cast<uintptr_t>(base) & 1) == 0) return base + distance;
  return base + 1 - distance - length;
}

inline void WriteCountingBytes(uint8_t* block, int32_t length) {
  for (int32_t n = length - 1; n >= 0; --n) block[n] = static_cast<uint8_t>(n);
}

void RunSweep(SweepCall& call, CompareMemFunction candidate) {
  for (int32_t L = call.FirstLength; L <= call.FirstLength + 31; ++L) {
    for (int32_t i = 0; i <= 31; ++i) {
      uint8_t* const p1 = Place(call.Base1, i, L);
      WriteCountingBytes(p1, L);
      for (int32_t j = 0; j <= 31; ++j) {
        uint8_t* const p2 = Place(call.Base2, j, L);
        WriteCountingBytes(p2, L);
        call.P1 = p1;
        call.P2 = p2;
        call.Length = L;
        if (candidate(p1, p2, L) == 0) {
          call.Failed = true;
          return;
        }
      }
    }
  }
}

}  // namespace

bool ValidationSuite::GuardPageSweep(uint8_t* Base1, uint8_t* Base2, int32_t FirstLength) {
  SweepCall call{Base1, Base2, FirstLength};
  auto sweep = [&call, this] { RunSweep(call, candidate_); };
  try {
    RunFaultGuarded(sweep);
  } catch (const ProcessorFault&) {
    call.Failed = true;
  }
  if (call.Failed) {
    ReportValidationFailure(16, call.P1, call.P2, call.Length);
    return false;
  }
  return true;
}

bool ValidationSuite::ValidationTest16() {
  guard1_.Protection = PageNoAccess;
  uint8_t* const t1 = GuardPages(guard1_.Block, guard1_.Protection);
  guard2_.Protection = PageNoAccess;
  uint8_t* const t2 = GuardPages(guard2_.Block, guard2_.Protection);
  bool passed = true;
  for (int32_t firstLength : {0, 32, 64, 256}) {
    passed = GuardPageSweep(t1, t2, firstLength) && GuardPageSweep(t1, t2 + 4095, firstLength) &&
             GuardPageSweep(t1 + 4095, t2, firstLength) &&
             GuardPageSweep(t1 + 4095, t2 + 4095, firstLength);
    if (!passed) break;
  }
  DisarmGuardPages();
  return passed;
}

void ValidationSuite::DisarmGuardPages() {
  for (GuardedBlock* guard : {&guard1_, &guard2_}) {
    if (guard->Block != nullptr) GuardPages(guard->Block, guard->Protection);
  }
}

void ValidationSuite::Release() {
  DisarmGuardPages();
  std::vector<uint8_t>().swap(a_);
  std::vector<uint8_t>().swap(b_);
}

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
    passed = ValidateCandidate(CurrentCandidate, RandomState, &Window).Passed;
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
