// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

// The processor a measuring run holds from now on: Requested (--cpu), else
// the one the program runs on. Throws UsageError for one this process may
// not use or cannot be held on ("--cpu 99: not a processor this process
// may use (usable: 0 1 2 3)").
int HoldRunProcessor(std::optional<int> Requested);
