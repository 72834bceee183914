// SPDX-License-Identifier: MIT
#include "OutputSink.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "ProgramErrors.h"
#include "WholeFiles.h"

// Writes results to standard output or to files and notes a failure in failed_. Nothing clears
// that flag, so Status, asked after the last write, still answers StatusFailed when only an early
// write went wrong.
bool OutputSink::Print(std::string_view Text) {
  // Cleared so that an older error is not given as the reason; EIO stands in when the failure sets
  // none.
  errno = 0;
  const size_t written = std::fwrite(Text.data(), 1, Text.size(), stdout);
  // fwrite may only fill the buffer, so a full disk can first show at the flush.
  if (written == Text.size() && std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  ReportProgramError(program_, std::string("cannot write to standard output: ") + std::strerror(errno != 0 ? errno : EIO));
  failed_ = true;
  return false;
}

bool OutputSink::WriteFile(const std::string& File, std::string_view Bytes) {
  try {
    ReplaceWholeFile(File, Bytes);
    return true;
  } catch (const std::system_error& error) {
    ReportProgramError(program_, "cannot write " + File + ": " + error.code().message() +
                                     "; an earlier file is left as it was");
  } catch (const std::exception& error) {
    ReportProgramError(program_, "cannot write " + File + ": " + error.what() + "; an earlier file is left as it was");
  }
  failed_ = true;
  return false;
}

int OutputSink::Status(int Otherwise) const { return failed_ ? StatusFailed : Otherwise; }
