// SPDX-License-Identifier: MIT
#include "StandardOutput.h"

#include <cerrno>
#include <cstring>

namespace {

int firstError = 0;  // errno of the first failed flush of standard output

}  // namespace

void FlushAndNoteError(std::FILE* Stream) {
  errno = 0;
  if (std::fflush(Stream) != 0 && Stream == stdout && firstError == 0) firstError = errno;
}

bool FinishStandardOutput(const char* Program) {
  FlushAndNoteError(stdout);
  // The stream's error flag stays set, so an earlier failed write counts even when this flush
  // succeeds.
  if (!std::ferror(stdout)) return true;
  std::fprintf(stderr, "%s: cannot write to standard output: %s\n", Program,
               firstError != 0 ? std::strerror(firstError) : "write error");
  std::fflush(stderr);
  return false;
}
