// SPDX-License-Identifier: MIT
#include "LoopCheck.h"

namespace {

std::string SpanText(int Start, int End) { return "+" + std::to_string(Start) + "..+" + std::to_string(End); }

// A conditional jump does not count, since control can still fall through it.
bool Leaves(const PlacedInstruction& Instruction) {
  return Instruction.Mnemonic == "ret" || Instruction.Mnemonic == "jmp";
}

}  // namespace

// Checks both ways: each mark must end in a branch back to its start, and each loop found in the
// code must have a mark. An empty result means they agree.
std::vector<std::string> LoopMarkProblems(const std::vector<PlacedInstruction>& Code, int CodeLength,
                                          const std::vector<LoopSpan>& Marks) {
  std::vector<std::string> problems;
  for (const LoopSpan& mark : Marks) {
    const std::string span = "loop " + mark.Name + " " + SpanText(mark.Start, mark.End);
    // End is exclusive, so it may equal CodeLength.
    if (mark.Start < 0 || mark.End > CodeLength || mark.Start >= mark.End) {
      problems.push_back(span + " lies outside the code (0.." + std::to_string(CodeLength) + ")");
      continue;
    }
    bool closed = false;
    // A mark of 16 to 40 needs a jump that ends at 40, such as a two-byte one at 38, with target
    // 16.
    for (const PlacedInstruction& instruction : Code)
      if (instruction.Offset + instruction.Length == mark.End && instruction.Length > 0)
        closed = instruction.Mnemonic[0] == 'j' && instruction.Target == mark.Start;
    if (!closed) problems.push_back(span + " does not end in a branch back to its start");
  }
  for (size_t n = 0; n < Code.size(); ++n) {
    const PlacedInstruction& branch = Code[n];
    if (branch.Offset >= CodeLength || branch.Mnemonic[0] != 'j' || !branch.Target || *branch.Target > branch.Offset ||
        *branch.Target < 0)
      continue;
    // Straight on from the target to the branch, without leaving?
    bool reached = *branch.Target == branch.Offset;
    bool leaves = false;
    // Relies on Code being in offset order. A ret or jmp between target and branch means straight
    // execution never arrives at the branch, so it closes no loop.
    for (size_t m = 0; m < n; ++m) {
      if (Code[m].Offset == *branch.Target) reached = true;
      if (reached && Leaves(Code[m])) leaves = true;
    }
    const bool loop = reached && !leaves;
    if (!loop) continue;
    const int end = branch.Offset + branch.Length;
    bool marked = false;
    // Both ends must match, so two branches back to one start need two marks.
    for (const LoopSpan& mark : Marks) marked = marked || (mark.Start == *branch.Target && mark.End == end);
    if (!marked) problems.push_back("the loop " + SpanText(*branch.Target, end) + " has no mark");
  }
  return problems;
}
