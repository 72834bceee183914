// SPDX-License-Identifier: MIT
#include "CallInProgress.h"

// Turns the published record into text and withdraws it between steps. Withdrawing clears only
// Known; the arguments and the call count stay.
CallInProgress* PublishedCall = nullptr;

void ForgetPublishedCall() {
  if (PublishedCall != nullptr) PublishedCall->Known.store(false, std::memory_order_release);
}

std::string PublishedCallText(const CallInProgress& Record) {
  // Pairs with the release store in PublishCall, making the arguments stored before it visible.
  if (!Record.Known.load(std::memory_order_acquire)) return {};
  const int32_t length = Record.Length.load(std::memory_order_relaxed);
  const int32_t differs = Record.LastByteDiffers.load(std::memory_order_relaxed);
  std::string text = "Length " + std::to_string(length) + ", P1 offset " +
                     std::to_string(Record.Offset1.load(std::memory_order_relaxed)) + ", P2 offset " +
                     std::to_string(Record.Offset2.load(std::memory_order_relaxed));
  // A zero-length call reads "equal blocks" even when LastByteDiffers is 1.
  if (differs >= 0) text += differs == 1 && length > 0 ? ", last byte differs" : ", equal blocks";
  return text;
}
