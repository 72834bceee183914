// SPDX-License-Identifier: MIT
#include "FixedLayout.h"

#include <sys/personality.h>
#include <unistd.h>

namespace {

// The persona asked for without changing it.
constexpr unsigned long QueryPersonality = 0xffffffff;

}  // namespace

bool AddressLayoutFixed() {
  const int current = personality(QueryPersonality);
  return current != -1 && (current & ADDR_NO_RANDOMIZE) != 0;
}

void RunWithFixedLayout(char** Argv) {
  const int current = personality(QueryPersonality);
  if (current == -1 || (current & ADDR_NO_RANDOMIZE) != 0) return;
  if (personality(static_cast<unsigned long>(current) | ADDR_NO_RANDOMIZE) == -1) return;
  execv("/proc/self/exe", Argv);
  // Not run again: go on as before, with the layout random.
  personality(static_cast<unsigned long>(current));
}
