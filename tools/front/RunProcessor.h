// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

// The processors a measuring run takes turns on from now on: Requested
// (--cpu), else the one the program runs on; holds the first. Throws
// UsageError for one this process may not use or cannot be held on ("--cpu
// 99: not a processor this process may use (usable: 0 1 2 3)").
std::vector<int> HoldRunProcessors(const std::vector<int>& Requested);
