// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// The arguments of the call a routine under check is in, kept where a
// watcher can read them while the call runs: tessarine-check's parent
// process shares this record with the child that calls the routine, and
// names the call when the routine does not return.
struct CallInProgress {
  std::atomic<bool> Known{false};
  std::atomic<int32_t> Length{0};
  std::atomic<uint32_t> Offset1{0};  // P1's offset from a 16-byte boundary
  std::atomic<uint32_t> Offset2{0};
  std::atomic<int32_t> LastByteDiffers{-1};  // 1 yes, 0 no, -1 not known
  // Calls published so far: a watcher that sees it grow knows the routine
  // returns, however slowly.
  std::atomic<uint64_t> Calls{0};
};

// Where the calls are published; nullptr (the default): nowhere.
extern CallInProgress* PublishedCall;

// Publishes the arguments of a call about to be made. A few stores, no
// allocation: cheap enough for every call of a validation.
inline void PublishCall(const void* P1, const void* P2, int32_t Length, int32_t LastByteDiffers = -1) {
  CallInProgress* const record = PublishedCall;
  if (record == nullptr) return;
  record->Length.store(Length, std::memory_order_relaxed);
  record->Offset1.store(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(P1) % 16), std::memory_order_relaxed);
  record->Offset2.store(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(P2) % 16), std::memory_order_relaxed);
  record->LastByteDiffers.store(LastByteDiffers, std::memory_order_relaxed);
  record->Calls.store(record->Calls.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
  record->Known.store(true, std::memory_order_release);
}

// No call is in progress that could be named (a new step starts).
void ForgetPublishedCall();

// The call as the ABI check names its calls: "Length 11, P1 offset 1,
// P2 offset 5, last byte differs"; "" when none is known.
std::string PublishedCallText(const CallInProgress& Record);
