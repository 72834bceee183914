// SPDX-License-Identifier: MIT
#include "UnchangedBlocks.h"

#include <cstring>

#include "CallInProgress.h"

namespace {

// Wraps a compare routine so that each call is checked for writes into its own blocks. A
// CompareMemFunction carries no context, so the static Call finds its BlockWatch through this
// per-thread pointer, set by the constructor and cleared by the destructor. Watched() therefore
// has to be called on the watch's own thread, while the watch lives.
thread_local BlockWatch* ActiveWatch = nullptr;

}  // namespace

std::optional<size_t> FirstChangedByte(const uint8_t* Before, const uint8_t* After, size_t Size) {
  if (std::memcmp(Before, After, Size) == 0) return std::nullopt;
  // Needs no bound: memcmp has already found a difference within Size.
  size_t at = 0;
  while (Before[at] == After[at]) ++at;
  return at;
}

std::string BlockWriteText(const char* Block, std::ptrdiff_t Offset) {
  return std::string("the routine wrote into ") + Block + " at offset " + std::to_string(Offset);
}

// NOTE: runs inside the validation's fault guard: a fault in the routine
// leaves by siglongjmp, so nothing here may need a destructor at that point;
// the copies belong to the watch.
uint8_t BlockWatch::Call(const void* P1, const void* P2, int32_t Length) {
  BlockWatch& watch = *ActiveWatch;
  PublishCall(P1, P2, Length);
  // A negative Length compares no bytes, but the routine still receives it unchanged.
  const size_t size = Length > 0 ? static_cast<size_t>(Length) : 0;
  // The copies only grow, and both together, so the size of one answers for both.
  if (watch.before1_.size() < size) {
    watch.before1_.resize(size);
    watch.before2_.resize(size);
  }
  std::memcpy(watch.before1_.data(), P1, size);
  std::memcpy(watch.before2_.data(), P2, size);
  const uint8_t answer = watch.routine_(P1, P2, Length);
  const char* block = "P1";
  // P1 is checked first: when both blocks changed, the message names P1 alone.
  std::optional<size_t> changed = FirstChangedByte(watch.before1_.data(), static_cast<const uint8_t*>(P1), size);
  if (!changed) {
    block = "P2";
    changed = FirstChangedByte(watch.before2_.data(), static_cast<const uint8_t*>(P2), size);
  }
  if (changed) {
    watch.change_ = BlockWriteText(block, static_cast<std::ptrdiff_t>(*changed)) + ", Length " + std::to_string(Length);
    throw BlockChanged(*watch.change_);
  }
  return answer;
}

BlockWatch::BlockWatch(CompareMemFunction Routine) : routine_(Routine) {
  // Throwing here skips the destructor, so the earlier watch stays registered.
  if (ActiveWatch != nullptr) throw HarnessError("one block watch per thread at a time");
  ActiveWatch = this;
}

BlockWatch::~BlockWatch() { ActiveWatch = nullptr; }

CompareMemFunction BlockWatch::Watched() const { return Call; }
