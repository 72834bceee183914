// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

// The logical processors of the whole system that are online, by the
// kernel's numbers, in ascending order; also those this process may not run
// on. Throws std::system_error when the kernel's list cannot be read.
std::vector<int> OnlineProcessors();

// The numbers of a kernel processor list such as "0-3,8,10-11"; empty when
// the text is no such list.
std::vector<int> ParseProcessorList(const std::string& List);
