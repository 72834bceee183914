#pragma once

// Flushes standard output and tells whether everything written to it got
// out. When not (a full disk, /dev/full, a pipe that failed), says so on
// standard error as "Program: cannot write to standard output: <reason>"
// and returns false: the program then ends with status 1.
bool FinishStandardOutput(const char* Program);
