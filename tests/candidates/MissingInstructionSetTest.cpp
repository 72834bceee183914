// SPDX-License-Identifier: MIT
// A vector candidate does not test the processor for its instruction set: on
// a processor without it, the vector path ends in the invalid-instruction
// fault, and the Validate command must turn that into a "Failed" line and
// leave the next run unharmed. This machine has MMX, SSE2 and SSE3, so the
// fixture candidate runs an instruction of a set the machine lacks instead.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "CandidateRegistry.h"
#include "FakeWindow.h"
#include "FaultGuard.h"
#include "ValidationSuite.h"

namespace {

struct MissingInstruction {
  const char* Flag;  // the /proc/cpuinfo flag of its set; nullptr: no processor has it
  const char* Name;
  void (*Run)();
};

void RunAvx512Fp16() { asm volatile("vaddph %%zmm0, %%zmm0, %%zmm0" ::: "xmm0"); }
void RunAmxTile() { asm volatile("tilerelease"); }
void RunUd2() { asm volatile("ud2"); }

constexpr MissingInstruction Candidates[] = {
    {"avx512_fp16", "vaddph (AVX512-FP16)", RunAvx512Fp16},
    {"amx_tile", "tilerelease (AMX)", RunAmxTile},
    {nullptr, "ud2", RunUd2},
};

std::set<std::string> CpuFlags() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    if (line.rfind("flags", 0) != 0) continue;
    std::istringstream words(line.substr(line.find(':') + 1));
    return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
  }
  return {};
}

const MissingInstruction& ChooseMissingInstruction() {
  static const MissingInstruction& chosen = [] () -> const MissingInstruction& {
    const std::set<std::string> flags = CpuFlags();
    for (const MissingInstruction& candidate : Candidates)
      if (candidate.Flag == nullptr || flags.count(candidate.Flag) == 0) return candidate;
    return Candidates[std::size(Candidates) - 1];
  }();
  return chosen;
}

// Shaped like the vector candidates: bytes below 32, the vector instruction
// from 32 on (then bytes again, had the instruction run).
uint8_t CompareMemWithMissingSet(const void* P1, const void* P2, int32_t Length) {
  if (Length <= 0) return 1;
  if (Length >= 32) ChooseMissingInstruction().Run();
  const auto* a = static_cast<const uint8_t*>(P1);
  const auto* b = static_cast<const uint8_t*>(P2);
  for (int32_t n = 0; n < Length; ++n)
    if (a[n] != b[n]) return 0;
  return 1;
}

// Names the unregistered fixture in its report line.
class FixtureWindow : public FakeWindow {
 public:
  QString SelectedCandidateCaption() const override {
    return FixtureName.isEmpty() ? FakeWindow::SelectedCandidateCaption() : FixtureName;
  }
  QString FixtureName;
};

int IndexOf(const QString& name) {
  const auto& table = CandidateTable();
  for (size_t index = 0; index < table.size(); ++index)
    if (table[index].DisplayName == name) return static_cast<int>(index);
  return -1;
}

TEST(MissingInstructionSet, TheVectorPathFaultsWithAnInvalidInstruction) {
  SCOPED_TRACE(ChooseMissingInstruction().Name);
  uint8_t a[64] = {};
  uint8_t b[64] = {};
  EXPECT_EQ(CompareMemWithMissingSet(a, b, 31), 1);  // the byte path runs anywhere
  int signal = 0;
  auto vectorPath = [&] { (void)CompareMemWithMissingSet(a, b, 32); };
  try {
    RunFaultGuarded(vectorPath);
  } catch (const ProcessorFault& fault) {
    signal = fault.Signal();
  }
  EXPECT_EQ(signal, SIGILL);
}

TEST(MissingInstructionSet, ValidateReportsFailedAndTheNextRunsAreClean) {
  SCOPED_TRACE(ChooseMissingInstruction().Name);
  FixtureWindow window;
  window.FixtureName = QStringLiteral("CompareMem_Fixture_MissingSet");
  const QString failed = window.FixtureName + u'\t' +
                         AlignmentDigitOf(&CompareMemWithMissingSet) + QStringLiteral("\tFailed");
  for (int run = 0; run < 2; ++run) {  // the second fault is caught as well
    CurrentCandidate = &CompareMemWithMissingSet;
    ValidateButtonClick(window);
    ASSERT_EQ(window.Report.size(), run + 1);
    EXPECT_EQ(window.Report.back(), failed);
    EXPECT_EQ(window.Colours[ResultField::ValidationEdit], FieldColour::Red);
    EXPECT_EQ(window.Captions[CommandButton::ValidateButton], QStringLiteral("Validate"));
  }

  // A real MMX and SSE3 candidate right after: nothing the fault left behind
  // (signal mask, handlers, MMX state, guard pages) gets in its way.
  window.FixtureName.clear();
  const int index = IndexOf(QStringLiteral("CompareMem_TRV_SSE3_1_a"));
  ASSERT_GT(index, 0);
  window.SetSelectedCandidateIndex(index);
  ValidateButtonClick(window);
  ASSERT_EQ(window.Report.size(), 3);
  EXPECT_EQ(window.Report.back(), QStringLiteral("CompareMem_TRV_SSE3_1_a\t4\tPassed"));
  EXPECT_EQ(window.Colours[ResultField::ValidationEdit], FieldColour::Green);
}

}  // namespace
