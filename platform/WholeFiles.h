// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and rewrites with the system's own error for every failed
// call (std::system_error with errno).

enum class FileKind { Missing, Regular, Directory, Fifo, Device, Socket };

// What Path names, following symbolic links.
FileKind KindOfFile(const std::string& Path);

// Why a file of Kind is no file to read or replace ("Is a directory", "Is a
// FIFO, not a regular file", ...); "" for a regular or a missing file.
std::string NotRegularReason(FileKind Kind);

// The bytes of the regular file Path; nothing when it does not exist.
std::optional<std::string> ReadWholeFile(const std::string& Path);

// Replaces the content of Path with Bytes through a temporary file beside it
// ("<file>.partial-XXXXXX") and a rename, so that a failed write leaves the
// earlier file whole and removes the temporary file; the temporaries of
// killed rewrites of Path go first (RemoveLeftoverTemporaries). An existing
// file must be writable (its protection is kept: the rename alone would replace a
// protected file too) and keeps its mode, and its owner and group where the
// process may give them (root may); a symbolic link keeps pointing at the
// file it names. A name taken by a folder, a FIFO, a device or a socket (or
// a link to one) is refused, as a std::system_error whose code's message is
// its NotRegularReason: a rename would put a plain file in its place. NOTE: the new file is a new inode, so other hard links
// to the old one keep the old content.
void ReplaceWholeFile(const std::string& Path, std::string_view Bytes);

// Removes the temporary files that rewrites of Path left behind when they
// were killed before they could clean up (kill -9, a power cut): regular
// files beside it named as ReplaceWholeFile names them that no running
// rewrite holds locked (each holds an flock on its own from creation to
// rename). ReplaceWholeFile calls it first, so the next save of a file
// removes them. Best effort: a file that cannot be removed stays. Returns
// how many went.
int RemoveLeftoverTemporaries(const std::string& Path);
