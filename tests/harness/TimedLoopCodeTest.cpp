// SPDX-License-Identifier: MIT
// The machine code of the three timed workloads and of their slices, as
// linked into the tool.
// Inside a timed loop the only calls are the candidate's, through the
// selection slot, and the generator's arithmetic is inline: a call to a
// helper, or an out-of-line NextRandom, would be timed with every candidate
// and would raise every score.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "Disassembly.h"

namespace {

struct TimedWorkload {
  const char* Name;  // as objdump names it, demangled
  int Draws;         // NextRandom calls in the source of its loop body
};

constexpr TimedWorkload Workloads[] = {
    {"SmallWorkload(WorkloadRun&)", 6},
    {"MediumWorkload(WorkloadRun&)", 1},
    {"LargeWorkload(WorkloadRun&)", 5},
    {"SmallSlice(WorkloadRun&, int, unsigned int)", 6},
    {"MediumSlice(WorkloadRun&, int, unsigned int)", 1},
    {"LargeSlice(WorkloadRun&, int, unsigned int)", 5},
};

class TimedLoopCode : public testing::Test {
 protected:
  static void SetUpTestSuite() { disassembly_ = new Disassembly(Disassemble(TESSARINE_EXECUTABLE)); }
  static void TearDownTestSuite() {
    delete disassembly_;
    disassembly_ = nullptr;
  }
  // The workload's instructions, with those of any part the compiler split
  // off ("... [clone .cold]").
  static std::vector<std::string> CodeOf(const std::string& name) {
    std::vector<std::string> code;
    for (const auto& [function, instructions] : *disassembly_)
      if (function == name || function.rfind(name + " [clone", 0) == 0)
        code.insert(code.end(), instructions.begin(), instructions.end());
    return code;
  }
  static Disassembly* disassembly_;
};

Disassembly* TimedLoopCode::disassembly_ = nullptr;

// "call QWORD PTR [rip+0x..] # ... <CurrentCandidate>", or an indirect call
// through a register that was last loaded with the slot's address (lea,
// position-independent code) or with its contents (mov).
bool CallsThroughTheSlot(const std::vector<std::string>& code, size_t at) {
  static const std::regex direct(R"(^call QWORD PTR \[rip\+0x[0-9a-f]+\] # [0-9a-f]+ <CurrentCandidate>$)");
  static const std::regex viaAddress(R"(^call QWORD PTR \[(r[0-9a-z]+)(\+0x0)?\]$)");
  static const std::regex viaValue(R"(^call (r[0-9a-z]+)$)");
  const std::string& call = code[at];
  if (std::regex_match(call, direct)) return true;
  std::smatch match;
  std::string load;
  if (std::regex_match(call, match, viaAddress)) {
    load = "lea " + match[1].str() + ",[rip+0x";
  } else if (std::regex_match(call, match, viaValue)) {
    load = "mov " + match[1].str() + ",QWORD PTR [rip+0x";
  } else {
    return false;
  }
  const std::string target = match[1].str() + ",";
  for (size_t n = at; n-- > 0;) {
    const std::string& text = code[n];
    const size_t blank = text.find(' ');
    if (blank == std::string::npos || text.compare(blank + 1, target.size(), target) != 0) continue;
    // The last instruction that writes the register decides.
    return text.rfind(load, 0) == 0 && text.ends_with("<CurrentCandidate>");
  }
  return false;
}

TEST_F(TimedLoopCode, CallsNothingButTheCandidateThroughTheSlot) {
  static const std::regex anyCall(R"(^call\b.*)");
  // A jump into another function is a call that does not come back here.
  static const std::regex farJump(R"(^j[a-z]+ [0-9a-f]+ <([^+>]+)(\+0x[0-9a-f]+)?>$)");
  for (const TimedWorkload& workload : Workloads) {
    SCOPED_TRACE(workload.Name);
    const std::vector<std::string> code = CodeOf(workload.Name);
    ASSERT_FALSE(code.empty()) << "not found in " TESSARINE_EXECUTABLE;
    int candidateCalls = 0;
    for (size_t at = 0; at < code.size(); ++at) {
      std::smatch match;
      if (std::regex_match(code[at], anyCall)) {
        if (CallsThroughTheSlot(code, at)) {
          ++candidateCalls;
        } else {
          ADD_FAILURE() << "a call other than the candidate's: " << code[at];
        }
      } else if (std::regex_match(code[at], match, farJump) && match[1].str().rfind(workload.Name, 0) != 0) {
        ADD_FAILURE() << "a jump out of the workload: " << code[at];
      }
    }
    EXPECT_GE(candidateCalls, 2);
  }
}

TEST_F(TimedLoopCode, DrawsWithTheGeneratorsArithmeticInline) {
  // Every draw multiplies the state by the generator's factor, 0x8088405.
  static const std::regex step(R"(^imul .*,0x8088405$)");
  for (const TimedWorkload& workload : Workloads) {
    SCOPED_TRACE(workload.Name);
    const std::vector<std::string> code = CodeOf(workload.Name);
    ASSERT_FALSE(code.empty()) << "not found in " TESSARINE_EXECUTABLE;
    int steps = 0;
    for (const std::string& text : code)
      if (std::regex_match(text, step)) ++steps;
    EXPECT_GE(steps, workload.Draws) << "generator steps in the workload's own code";
  }
}

}  // namespace
