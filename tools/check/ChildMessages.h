// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The messages the child process that calls the routine sends its parent
// through a pipe: a kind and a text, framed so that a text may hold any byte.
enum class ChildMessage : char {
  Loaded = 'L',  // the library is loaded; the text is the symbol's address
  Step = 'S',    // a step starts; the text is the progress line
  Report = 'R',  // the check ended: "0" (passed) or "1" (failed), then the report
  Error = 'E',   // the check could not run (no such library or symbol, ...)
};

// Writes one message to Descriptor, whole. False when the pipe is gone.
bool SendChildMessage(int Descriptor, ChildMessage Kind, std::string_view Text);

// Collects bytes read from the pipe and cuts them into messages.
class ChildMessageReader {
 public:
  void Add(const char* Bytes, size_t Count) { pending_.append(Bytes, Count); }

  struct Message {
    ChildMessage Kind;
    std::string Text;
  };
  // The next whole message, if one has arrived.
  std::optional<Message> Next();

 private:
  std::string pending_;
};
