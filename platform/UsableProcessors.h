// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

// The logical processors this process may run on (its affinity set), in
// ascending order; never empty. Throws std::system_error when the query fails.
std::vector<int> UsableProcessors();

// Test seam: the source UsableProcessors reads. The product always asks the
// system; tests stand in for machines with other processor counts.
using UsableProcessorsSource = std::vector<int> (*)();
std::vector<int> QueryAffinityProcessors();
// Installs Source (nullptr: the system) and returns the previous source.
UsableProcessorsSource SetUsableProcessorsSource(UsableProcessorsSource Source);
