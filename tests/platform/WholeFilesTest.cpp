// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "WholeFiles.h"

namespace {

// Any program that replaces a file this way keeps a FIFO or a device where
// it is: a rename would put a plain file in its place.
TEST(ReplaceWholeFile, RefusesANameThatIsNoRegularFileAndLeavesItAsItWas) {
  char pattern[] = "/tmp/whole-files-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  const std::string fifo = folder + "/table.csv";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string link = folder + "/device.csv";
  ASSERT_EQ(symlink("/dev/null", link.c_str()), 0);
  struct Case {
    std::string Path;
    const char* Reason;
  };
  for (const Case& c : {Case{fifo, "Is a FIFO, not a regular file"}, Case{link, "Is a device, not a regular file"},
                        Case{folder, "Is a directory"}}) {
    try {
      ReplaceWholeFile(c.Path, "bytes");
      ADD_FAILURE() << c.Path << " replaced";
    } catch (const std::system_error& error) {
      EXPECT_EQ(error.code().message(), c.Reason);
    }
  }
  struct stat status = {};
  ASSERT_EQ(lstat(fifo.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
  ASSERT_EQ(lstat(link.c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2)
      << "no temporary file";
  std::filesystem::remove_all(folder);
}

}  // namespace
