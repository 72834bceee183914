// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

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

std::string Slurp(const std::string& Path) {
  std::ifstream in(Path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A rewrite killed with -9 leaves its temporary behind; the next save of the
// same file, by any program, removes it, but never the temporary of a
// rewrite still running (it holds the temporary locked), nor another
// file's.
TEST(ReplaceWholeFile, RemovesTheTemporariesOfKilledRewritesButNotOfRunningOnes) {
  char pattern[] = "/tmp/whole-files-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  const std::string target = folder + "/rank.csv";
  for (const char* name : {"rank.csv.partial-k1lled", "rank.csv.partial-Zz9Zz9", "other.csv.partial-k1lled"})
    std::ofstream(folder + "/" + name) << "half a table";
  const std::string running = folder + "/rank.csv.partial-runnin";
  const int writer = open(running.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(flock(writer, LOCK_EX), 0);

  ReplaceWholeFile(target, "whole table\n");
  EXPECT_EQ(Slurp(target), "whole table\n");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"other.csv.partial-k1lled", "rank.csv", "rank.csv.partial-runnin"}));
  close(writer);
  std::filesystem::remove_all(folder);
}

}  // namespace
