// SPDX-License-Identifier: MIT
#include "PageProtection.h"

#include <sys/mman.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <system_error>

namespace {

// Translates between the harness's protection values and POSIX ones to query or change the
// protection of one page. ChangePageProtection converts the new value, looks up the old one in
// /proc/self/maps and then calls mprotect, so its result can be passed back later to restore the
// page.
int ToPosix(uint32_t protection) {
  switch (protection) {
    case PageNoAccess: return PROT_NONE;
    case PageReadOnly: return PROT_READ;
    case PageReadWrite: return PROT_READ | PROT_WRITE;
    case PageExecuteRead: return PROT_READ | PROT_EXEC;
    case PageExecuteReadWrite: return PROT_READ | PROT_WRITE | PROT_EXEC;
  }
  throw std::system_error(EINVAL, std::generic_category(), "page protection");
}

// Write without read has no value of its own and becomes PageReadWrite; likewise execute without
// read becomes PageExecuteRead.
uint32_t FromPosix(bool read, bool write, bool execute) {
  if (!read && !write && !execute) return PageNoAccess;
  if (execute) return write ? PageExecuteReadWrite : PageExecuteRead;
  return write ? PageReadWrite : PageReadOnly;
}

// Clears the low 12 bits, as mprotect needs a page-aligned start: 0x12345 becomes 0x12000.
void* PageOf(const void* address) {
  return reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(address) & ~uintptr_t{PageSize - 1});
}

}  // namespace

uint32_t QueryPageProtection(const void* Address) {
  FILE* maps = std::fopen("/proc/self/maps", "re");
  if (maps == nullptr) throw std::system_error(errno, std::generic_category(), "/proc/self/maps");
  const uintptr_t address = reinterpret_cast<uintptr_t>(Address);
  uintptr_t start = 0;
  uintptr_t end = 0;
  char permissions[5] = {};
  bool found = false;
  char line[512];
  while (std::fgets(line, sizeof line, maps) != nullptr) {
    // The end of a mapping is exclusive. Permissions read like "rw-p"; the fourth character,
    // private or shared, is not used.
    if (std::sscanf(line, "%" SCNxPTR "-%" SCNxPTR " %4s", &start, &end, permissions) == 3 &&
        start <= address && address < end) {
      found = true;
      break;
    }
  }
  std::fclose(maps);
  if (!found) throw std::system_error(EFAULT, std::generic_category(), "page not mapped");
  return FromPosix(permissions[0] == 'r', permissions[1] == 'w', permissions[2] == 'x');
}

uint32_t ChangePageProtection(void* Address, uint32_t Protection) {
  // Converted first, so an unknown value throws before the page is touched.
  const int posix = ToPosix(Protection);
  // Must come before mprotect, after which the old protection is gone; it also throws EFAULT for
  // an unmapped address.
  const uint32_t previous = QueryPageProtection(Address);
  if (mprotect(PageOf(Address), PageSize, posix) != 0)
    throw std::system_error(errno, std::generic_category(), "mprotect");
  return previous;
}
