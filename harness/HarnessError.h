// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>

// An error the harness raises with a message of its own
// ("Invalid Function Number", "Tick counter wrapped around", ...).
class HarnessError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
