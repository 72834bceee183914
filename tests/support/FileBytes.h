// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A file's bytes; nothing when it cannot be read.
inline QByteArray ReadBytes(const QString& FileName) {
  QFile file(FileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes Bytes as the whole file.
inline void WriteBytes(const QString& FileName, const QByteArray& Bytes) {
  QFile file(FileName);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(Bytes), Bytes.size());
}

// A file's bytes as a string; empty when it cannot be read.
inline std::string ReadFileText(const std::filesystem::path& File) {
  std::ifstream stream(File, std::ios::binary);
  std::stringstream text;
  text << stream.rdbuf();
  return text.str();
}
