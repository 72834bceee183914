// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>

// A failed write to standard output is an error of the program (status 1),
// with the system's reason: a full disk, /dev/full, a pipe that failed.

// Flushes Stream after a write; when that fails on standard output, the
// reason is kept for FinishStandardOutput (stdio keeps only that it failed).
void FlushAndNoteError(std::FILE* Stream);

// Flushes standard output and tells whether everything written to it got
// out. When not, says so on standard error as "Program: cannot write to
// standard output: <reason>" and returns false: the program then ends with
// status 1.
bool FinishStandardOutput(const char* Program);
