// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>

// A command line or a value tessarine-profile cannot use; the message names
// the value and says why.
class ProfileUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
