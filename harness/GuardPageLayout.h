// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

#include "PageProtection.h"

// The heap block of one guard: four pages' worth, so that three whole pages
// lie inside it wherever it starts. From the block's first page boundary:
// a guard page, the test page, a guard page.
constexpr size_t GuardBlockSize = 4 * PageSize;
constexpr size_t FirstGuardPage = 1 * PageSize;
constexpr size_t TestPage = 2 * PageSize;
constexpr size_t SecondGuardPage = 3 * PageSize;
// An odd base in test 16 is the test page's last byte (an even one its first).
constexpr int32_t TestPageLastByte = static_cast<int32_t>(PageSize) - 1;
