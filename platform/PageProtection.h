// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

// Page protections in the numbering the harness uses: no-access is odd, the
// accessible protections are even.
enum PageProtectionValue : uint32_t {
  PageNoAccess = 0x01,
  PageReadOnly = 0x02,
  PageReadWrite = 0x04,
  PageExecuteRead = 0x20,
  PageExecuteReadWrite = 0x40,
};

constexpr size_t PageSize = 4096;

// Gives the whole page holding Address the protection Protection and returns
// the protection it had before. Throws std::system_error when a call fails.
uint32_t ChangePageProtection(void* Address, uint32_t Protection);

// The current protection of the page holding Address, from /proc/self/maps.
uint32_t QueryPageProtection(const void* Address);
