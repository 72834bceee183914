#pragma once

#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and rewrites with the system's own error for every failed
// call (std::system_error with errno).

enum class FileKind { Missing, Regular, Directory, Fifo, Device, Socket };

// What Path names, following symbolic links.
FileKind KindOfFile(const std::string& Path);

// The bytes of the regular file Path; nothing when it does not exist.
std::optional<std::string> ReadWholeFile(const std::string& Path);

// Replaces the content of Path with Bytes through a temporary file beside it
// and a rename, so that a failed write leaves the earlier file whole and
// removes the temporary file. An existing file must be writable (its
// protection is kept: the rename alone would replace a protected file too) and
// keeps its permissions; a symbolic link keeps pointing at the file it names.
void ReplaceWholeFile(const std::string& Path, std::string_view Bytes);
