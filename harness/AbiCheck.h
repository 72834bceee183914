// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CompareMemFunction.h"

// What a callee left behind, as AbiCheckedCall records it.
struct AbiReport {
  uint64_t Registers[6];  // rbx, rbp, r12, r13, r14, r15
  uint64_t Flags;
  uint8_t FpuEnvironment[28];
};

extern "C" uint8_t AbiCheckedCall(CompareMemFunction Routine, const void* P1, const void* P2,
                                  int32_t Length, AbiReport* Report);

// True when the callee kept the calling convention. Allocates nothing.
bool AbiKept(const AbiReport& Report);
// What the callee broke ("rbx clobbered; ", ...); "" when it kept the convention.
std::string AbiViolations(const AbiReport& Report);

// Calls Routine through the wrapper. Returns "" when the callee kept the
// calling convention, else what it broke ("rbx clobbered", ...); the answer
// goes to Result.
std::string CallWithAbiCheck(CompareMemFunction Routine, const void* P1, const void* P2,
                             int32_t Length, uint8_t& Result);

// The ABI check of one routine: calls it through the wrapper on every path,
// lengths through each threshold, equal blocks and blocks whose last byte
// differs, both pointers at several alignments; after each call both blocks
// must be as they were. Each call is published (PublishCall) before it is made.
//
// NOTE: Sweep allocates nothing, so it may run under RunFaultGuarded; the
// blocks belong to the object.
class AbiSweep {
 public:
  AbiSweep();

  // Makes the calls, stopping at the first that breaks the convention or
  // writes into a block; true when none did.
  bool Sweep(CompareMemFunction Routine);

  // What the offending call broke and its arguments ("rbx clobbered, with
  // Length 1, P1 offset 0, P2 offset 0, equal blocks", "the routine wrote
  // into P2 at offset 7, with Length 11, ..."); "" after a clean sweep.
  std::string Violation() const;
  // The arguments of the last call made ("Length 1, P1 offset 0, ..."), the
  // one that faulted when a fault ended the sweep.
  std::string LastCall() const;

 private:
  struct Call {
    int32_t Length = 0;
    unsigned Offset1 = 0;
    unsigned Offset2 = 0;
    bool Differ = false;
  };

  std::vector<uint8_t> first_;
  std::vector<uint8_t> second_;
  std::vector<int32_t> lengths_;
  // Finds a byte of either block that the last call changed, and makes the
  // blocks whole again.
  bool BlocksChanged();

  Call last_;
  AbiReport report_{};
  bool broken_ = false;
  // The block the routine wrote into ("P1", "P2"), nullptr when none, and
  // where, from the pointer it was given.
  const char* changedBlock_ = nullptr;
  std::ptrdiff_t changedOffset_ = 0;
};
