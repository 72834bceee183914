// SPDX-License-Identifier: MIT
// Build tool: prints the display name of every candidate, one a line, in
// list order, for the shell completion of programs that take them.
#include <cstdio>

#include "CandidateRegistry.h"

int main() {
  for (const CandidateEntry& entry : CandidateTable()) std::printf("%s\n", entry.DisplayName.toUtf8().constData());
  return std::fflush(stdout) == 0 ? 0 : 1;
}
