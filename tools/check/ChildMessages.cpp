// SPDX-License-Identifier: MIT
#include "ChildMessages.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

// Carries messages over a pipe as frames: one kind byte, a four-byte length in the machine's own
// byte order, then the text. The sender builds the whole frame before it writes. The reader gives
// out a message only once all its bytes are pending, so reads may split or join frames anywhere.
constexpr size_t HeaderSize = 1 + sizeof(uint32_t);

bool WriteAll(int descriptor, const char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t written = write(descriptor, bytes, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += written;
    count -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

bool SendChildMessage(int Descriptor, ChildMessage Kind, std::string_view Text) {
  std::string frame(HeaderSize, '\0');
  frame[0] = static_cast<char>(Kind);
  const uint32_t size = static_cast<uint32_t>(Text.size());
  std::memcpy(frame.data() + 1, &size, sizeof size);
  frame.append(Text);
  return WriteAll(Descriptor, frame.data(), frame.size());
}

std::optional<ChildMessageReader::Message> ChildMessageReader::Next() {
  if (pending_.size() < HeaderSize) return std::nullopt;
  uint32_t size = 0;
  std::memcpy(&size, pending_.data() + 1, sizeof size);
  // A three-byte text needs 5 + 3 = 8 bytes; with 7 pending nothing is removed, and a later Add
  // completes it.
  if (pending_.size() < HeaderSize + size) return std::nullopt;
  Message message{static_cast<ChildMessage>(pending_[0]), pending_.substr(HeaderSize, size)};
  pending_.erase(0, HeaderSize + size);
  return message;
}
