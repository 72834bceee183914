// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// How a companion ends: 0 done (a routine that fails is a result), 1 a
// result could not be had or written, 2 a usage or input error.
inline constexpr int StatusDone = 0;
inline constexpr int StatusFailed = 1;
inline constexpr int StatusUsage = 2;

// "tessarine-rank: MESSAGE" on standard error.
void ReportProgramError(const std::string& Program, const std::string& Message);

// A usage error in the one form every companion gives it:
//   tessarine-rank: MESSAGE
//   Try 'tessarine-rank --help'.
// on standard error. Returns StatusUsage.
int ReportUsageError(const std::string& Program, const std::string& Message);
