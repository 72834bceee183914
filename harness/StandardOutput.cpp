#include "StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool FinishStandardOutput(const char* Program) {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  const int error = errno;
  if (flushed && !std::ferror(stdout)) return true;
  std::fprintf(stderr, "%s: cannot write to standard output: %s\n", Program,
               error != 0 ? std::strerror(error) : "write error");
  std::fflush(stderr);
  return false;
}
