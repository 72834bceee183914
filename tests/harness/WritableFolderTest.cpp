// SPDX-License-Identifier: MIT
// Where the window writes, with real folders the user may or may not write
// to. Run as root, each case runs as the user nobody in a child process: root
// may write to a read-only folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <regex>

#include "WritableFolder.h"

namespace {

constexpr uid_t Nobody = 65534;

class WritableFolder : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(top_.isValid());
    chmod(QFile::encodeName(top_.path()).constData(), 0755);
    readOnly_ = Folder("read-only", 0555);
    writable_ = Folder("writable", 0777);
  }
  QString Folder(const char* name, mode_t mode) {
    const QString path = top_.filePath(QString::fromLatin1(name));
    QDir().mkpath(path);
    chmod(QFile::encodeName(path).constData(), mode);
    return path;
  }
  // Chosen() as the user would see it: as nobody when the test runs as root.
  void ExpectChosen(const std::function<QString()>& Chosen, const QString& Expected) {
    const std::string expected = "chosen \\[" + std::regex_replace(Expected.toStdString(), std::regex(R"([.+*?])"), R"(\$&)") + "\\]";
    EXPECT_EXIT(
        {
          if (geteuid() == 0 && (setgid(Nobody) != 0 || setuid(Nobody) != 0)) _exit(3);
          std::fprintf(stderr, "chosen [%s]\n", Chosen().toLocal8Bit().constData());
          _exit(0);
        },
        testing::ExitedWithCode(0), expected);
  }
  QTemporaryDir top_;
  QString readOnly_;
  QString writable_;
};

TEST_F(WritableFolder, TheFirstFolderTheUserMayWriteToElseHome) {
  const QString missing = top_.filePath(QStringLiteral("missing"));
  struct Case {
    QStringList Folders;
    QString Expected;
  };
  const Case cases[] = {
      {{writable_, readOnly_}, writable_},
      {{readOnly_, writable_}, writable_},
      {{readOnly_}, QDir::homePath()},
      {{missing, QString()}, QDir::homePath()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Folders.join(QStringLiteral(", ")).toStdString());
    ExpectChosen([&] { return FirstWritableFolder(c.Folders); }, c.Expected);
  }
}

TEST_F(WritableFolder, SaveReportProposesAWritableExecutableFolderElseTheCurrentElseHome) {
  ExpectChosen([&] { return ReportFolder(writable_, readOnly_); }, writable_);
  // The installed window, run by a user: the executable's folder is read-only.
  ExpectChosen([&] { return ReportFolder(readOnly_, writable_); }, writable_);
  ExpectChosen([&] { return ReportFolder(readOnly_, readOnly_); }, QDir::homePath());
}

TEST_F(WritableFolder, SaveReportNeverProposesTheSystemsProgramFolderEvenToRoot) {
  // Root may write to /usr/bin; a report there would belong to no package.
  EXPECT_EQ(ReportFolder(QStringLiteral("/usr/bin"), writable_), writable_);
  EXPECT_EQ(ReportFolder(QStringLiteral("/usr/local/bin"), writable_), writable_);
}

TEST_F(WritableFolder, TheWindowsResultFilesGoToTheCurrentFolderElseHome) {
  ExpectChosen([&] { return WindowResultFolder(writable_); }, writable_);
  ExpectChosen([&] { return WindowResultFolder(readOnly_); }, QDir::homePath());
}

}  // namespace
