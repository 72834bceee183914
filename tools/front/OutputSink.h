// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// Where a companion's results go: standard output and result files, every
// write checked. A write that fails is said at once on standard error with
// the system's reason, and the program then ends with status 1: a result
// that did not get out is never reported as success.
class OutputSink {
 public:
  explicit OutputSink(std::string Program) : program_(std::move(Program)) {}

  // Writes Text to standard output and flushes it; false when any of it did
  // not get out ("tessarine-rank: cannot write to standard output: No space
  // left on device").
  bool Print(std::string_view Text);

  // Replaces File with Bytes through ReplaceWholeFile, so a failed write
  // leaves an earlier file whole; false when it failed ("tessarine-rank:
  // cannot write out.csv: Permission denied; an earlier file is left as it
  // was").
  bool WriteFile(const std::string& File, std::string_view Bytes);

  bool Failed() const { return failed_; }

  // StatusFailed after a failed write, else Otherwise.
  int Status(int Otherwise) const;

 private:
  std::string program_;
  bool failed_ = false;
};
