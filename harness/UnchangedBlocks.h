// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CompareMemFunction.h"
#include "HarnessError.h"

// A compare routine only reads its blocks. These pieces check that it left
// both as they were, for the ABI check and the validation of a user's routine.

// Where After first differs from Before over Size bytes; none when equal.
std::optional<size_t> FirstChangedByte(const uint8_t* Before, const uint8_t* After, size_t Size);

// "the routine wrote into P2 at offset 7": Block is "P1" or "P2", Offset
// counts from the pointer the routine was given (negative: before it).
std::string BlockWriteText(const char* Block, std::ptrdiff_t Offset);

// A routine changed a block it was given; the message names the call
// ("the routine wrote into P2 at offset 7, Length 11").
class BlockChanged : public HarnessError {
 public:
  using HarnessError::HarnessError;
};

// While it lives, Watched() is a routine that publishes each call
// (PublishCall), calls Routine, and then compares the Length bytes of both
// blocks with a copy taken before the call: a change throws BlockChanged,
// which ends a validation as a failure. The first change is also kept in
// Change(). One watch per thread at a time; the copies live in the thread.
class BlockWatch {
 public:
  explicit BlockWatch(CompareMemFunction Routine);
  ~BlockWatch();
  BlockWatch(const BlockWatch&) = delete;
  BlockWatch& operator=(const BlockWatch&) = delete;

  CompareMemFunction Watched() const;
  // The message of the first change seen; none while the blocks stay whole.
  const std::optional<std::string>& Change() const { return change_; }

 private:
  // The routine Watched() gives: the thread's watch does the call.
  static uint8_t Call(const void* P1, const void* P2, int32_t Length);

  CompareMemFunction routine_;
  std::vector<uint8_t> before1_;
  std::vector<uint8_t> before2_;
  std::optional<std::string> change_;
};
