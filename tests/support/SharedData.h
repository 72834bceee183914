// SPDX-License-Identifier: MIT
#pragma once

// Published data (CPUID dumps of public collections) is no part of the
// project: tests read it where it lies beside the checkout, in ../shared, or
// where the environment's TESSARINE_SHARED names that folder (a checkout
// placed elsewhere, a git worktree), and are skipped, saying why, without it.

#include <cstdlib>
#include <filesystem>
#include <string>

// The folder Name of the shared data (it may be absent).
inline std::filesystem::path SharedDataFolder(const std::string& Name) {
  const char* const named = std::getenv("TESSARINE_SHARED");
  const std::filesystem::path root =
      named != nullptr && *named != '\0' ? std::filesystem::path(named) : TESSARINE_SHARED_DEFAULT;
  return root / Name;
}

// Ends the test as skipped where Folder is absent.
#define SKIP_WITHOUT_SHARED_DATA(Folder)                                                      \
  if (!std::filesystem::is_directory(Folder))                                                \
  GTEST_SKIP() << (Folder).string()                                                         \
               << " is absent: published CPUID data stays out of the project's tree; put " \
                  "shared/ beside the checkout or name it in TESSARINE_SHARED"
