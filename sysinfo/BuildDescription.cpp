// SPDX-License-Identifier: MIT
// The compiler and the switches this build was made with, as the compiler
// itself reports them while compiling this file.
#include <string>

#include "SystemInfoUnit.h"

#define TESSARINE_TEXT(x) #x
#define TESSARINE_NUMBER(x) TESSARINE_TEXT(x)

std::string GetCompilerName() {
#if defined(__clang__)
  return "Clang-" TESSARINE_NUMBER(__clang_major__) "." TESSARINE_NUMBER(
      __clang_minor__) "." TESSARINE_NUMBER(__clang_patchlevel__);
#elif defined(__GNUC__)
  return "GCC-" TESSARINE_NUMBER(__GNUC__) "." TESSARINE_NUMBER(
      __GNUC_MINOR__) "." TESSARINE_NUMBER(__GNUC_PATCHLEVEL__);
#else
  return "Unknown-compiler";
#endif
}

// R: range checks. + when container and array accesses are checked: the
//    library's assertions (_GLIBCXX_ASSERTIONS) or the address sanitizer.
// Q: overflow checks. + when signed integer overflow traps or is reported
//    (-ftrapv, -fsanitize=signed-integer-overflow or undefined; the build
//    defines TESSARINE_OVERFLOW_CHECKS then, the compiler has no macro of
//    its own for it).
// O: optimisation. + for any -O level above 0.
std::string GetCompilerSettings() {
#if defined(_GLIBCXX_ASSERTIONS) || defined(__SANITIZE_ADDRESS__)
  std::string settings = "R+";
#else
  std::string settings = "R-";
#endif
#if defined(TESSARINE_OVERFLOW_CHECKS)
  settings += " Q+";
#else
  settings += " Q-";
#endif
#if defined(__OPTIMIZE__)
  settings += " O+";
#else
  settings += " O-";
#endif
  return settings;
}
