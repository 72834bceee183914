// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "RankOptions.h"

// A command line tessarine-rank refuses, and the whole message it gives.
struct RefusedRankOptions {
  std::vector<std::string> Arguments;
  std::string Message;
};

// Expects ParseRankOptions to refuse each command line with its message.
inline void ExpectRefused(std::initializer_list<RefusedRankOptions> Cases) {
  for (const RefusedRankOptions& c : Cases) {
    std::string joined;
    for (const std::string& argument : c.Arguments) joined += argument + " ";
    SCOPED_TRACE(joined);
    try {
      ParseRankOptions(c.Arguments);
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& error) {
      EXPECT_EQ(std::string(error.what()), c.Message);
    }
  }
}
