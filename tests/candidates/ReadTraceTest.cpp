// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include "ReadTrace.h"

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* Name, const std::string& Value) : name_(Name) {
    if (const char* old = std::getenv(Name)) old_ = old;
    setenv(Name, Value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A checkout or temporary folder whose path holds blanks, quotes, a dollar
// sign and a percent sign: the driver, its input and valgrind's log all live
// under it, and none of them may be split, expanded or lost on the way.
TEST(ReadTrace, WorksFromAFolderWhosePathHoldsBlanksAndQuotes) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() /
                          ("read trace 'single' \"double\" $HOME %p " + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path driver = folder / "the driver";
  fs::copy_file(BuiltReadTraceDriver(), driver);

  std::vector<TraceResult> results;
  {
    const ScopedEnvironment temporaryFolder("TMPDIR", folder.string());
    results = TraceReadsWith(driver, {{"CompareMemRTL", 8, 0, 0}, {"CompareMemRTL", 8, 0, 0, 7}});
  }
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].Result, 1);
  EXPECT_EQ(results[1].Result, 0);
  EXPECT_FALSE(results[0].First.empty());
  // The trace's own folder is gone; only the driver copy is left to remove.
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
  EXPECT_EQ(entries, 1u);
  fs::remove_all(folder);
}

}  // namespace
