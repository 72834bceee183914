// SPDX-License-Identifier: MIT
#include "AbiCheck.h"

#include <algorithm>
#include <tuple>
#include <cstring>

#include "CallInProgress.h"
#include "UnchangedBlocks.h"

namespace {

// Checks that a routine keeps the calling convention and leaves its input blocks alone.
// AbiCheckedCall records the state after a call in an AbiReport, which AbiKept judges and
// AbiViolations puts into words. AbiSweep repeats such calls over its own two blocks and keeps the
// last call's arguments, report and changed block in members, from which Violation and LastCall
// build their texts afterwards.
constexpr uint64_t Seeds[6] = {0x1BADB0021BADB001, 0x2BADB0022BADB002, 0x3BADB0023BADB003,
                               0x4BADB0024BADB004, 0x5BADB0025BADB005, 0x6BADB0026BADB006};
constexpr const char* RegisterNames[6] = {"rbx", "rbp", "r12", "r13", "r14", "r15"};
// Bit 10 of the flags register, which the System V convention wants clear on return.
constexpr uint64_t DirectionFlag = 1u << 10;

bool RegisterKept(const AbiReport& report, int r) { return report.Registers[r] == Seeds[r]; }

// The tag word sits at byte 8 of the stored environment and holds two bits for each of the eight
// x87 registers. Both bits set mean empty, so 0xFFFF means that all are.
bool FpuStateEmpty(const AbiReport& report) {
  uint16_t tagWord = 0;
  std::memcpy(&tagWord, report.FpuEnvironment + 8, sizeof tagWord);
  return tagWord == 0xFFFF;
}

// The longest length of the sweep and the room for the pointers' offsets.
constexpr int32_t LongestLength = 4096 + 13;
// The offsets reach 15 at most, so the longest call ends at byte 4109 + 15 = 4124 of 4173. The
// bytes left over show writes past the end.
constexpr size_t BlockSize = LongestLength + 64;
constexpr uint8_t Filling = 0x33;

}  // namespace

bool AbiKept(const AbiReport& Report) {
  for (int r = 0; r < 6; ++r) {
    if (!RegisterKept(Report, r)) return false;
  }
  return (Report.Flags & DirectionFlag) == 0 && FpuStateEmpty(Report);
}

// Each part ends in "; ", which Violation relies on when it cuts the last two characters.
std::string AbiViolations(const AbiReport& Report) {
  std::string broken;
  for (int r = 0; r < 6; ++r) {
    if (!RegisterKept(Report, r)) broken += std::string(RegisterNames[r]) + " clobbered; ";
  }
  if (Report.Flags & DirectionFlag) broken += "direction flag left set; ";
  if (!FpuStateEmpty(Report)) broken += "x87/MMX state not empty (emms missing); ";
  return broken;
}

std::string CallWithAbiCheck(CompareMemFunction Routine, const void* P1, const void* P2,
                             int32_t Length, uint8_t& Result) {
  AbiReport report{};
  Result = AbiCheckedCall(Routine, P1, P2, Length, &report);
  return AbiViolations(report);
}

AbiSweep::AbiSweep() : first_(BlockSize, Filling), second_(BlockSize, Filling) {
  lengths_ = {-10, 0};
  for (int32_t n = 1; n <= 300; ++n) lengths_.push_back(n);
  for (int32_t n : {511, 1000, LongestLength}) lengths_.push_back(n);
}

// Goes through both blocks even after a find, so that both are refilled; P1 is the one reported
// when both changed. The offset counts from the pointer passed and can be negative: byte 3 with a
// pointer offset of 7 gives -4.
bool AbiSweep::BlocksChanged() {
  changedBlock_ = nullptr;
  for (auto [block, name, offset] : {std::tuple{&first_, "P1", last_.Offset1}, std::tuple{&second_, "P2", last_.Offset2}}) {
    const auto changed = std::find_if(block->begin(), block->end(), [](uint8_t byte) { return byte != Filling; });
    if (changed == block->end()) continue;
    if (changedBlock_ == nullptr) {
      changedBlock_ = name;
      changedOffset_ = (changed - block->begin()) - static_cast<std::ptrdiff_t>(offset);
    }
    std::fill(block->begin(), block->end(), Filling);
  }
  return changedBlock_ != nullptr;
}

bool AbiSweep::Sweep(CompareMemFunction Routine) {
  broken_ = false;
  changedBlock_ = nullptr;
  for (int32_t length : lengths_) {
    for (unsigned misalign : {0u, 1u, 7u, 15u}) {
      for (bool differ : {false, true}) {
        // Set before the call, so that LastCall can name it if a fault ends the sweep. The P2
        // offsets come out as 0, 5, 3 and 11, which differ from P1's except at 0.
        last_ = {length, misalign, (misalign * 5) % 16, differ};
        uint8_t* const p1 = first_.data() + last_.Offset1;
        uint8_t* const p2 = second_.data() + last_.Offset2;
        const bool change = differ && length > 0;
        if (change) p2[length - 1] ^= 0x10;
        report_ = {};
        PublishCall(p1, p2, length, change ? 1 : 0);
        (void)AbiCheckedCall(Routine, p1, p2, length, &report_);
        // Must precede BlocksChanged, which takes any byte other than Filling for a write by the
        // routine. Flipping the bit back, rather than storing Filling, keeps a write to this very
        // byte visible.
        if (change) p2[length - 1] ^= 0x10;
        const bool written = BlocksChanged();
        if (!AbiKept(report_) || written) {
          broken_ = true;
          return false;
        }
      }
    }
  }
  return true;
}

std::string AbiSweep::Violation() const {
  if (!broken_) return {};
  std::string broken = AbiViolations(report_);
  if (changedBlock_ != nullptr) broken += BlockWriteText(changedBlock_, changedOffset_) + "; ";
  // Sweep sets broken_ only for a violation or a changed block, so there is text to cut here.
  broken.resize(broken.size() - 2);  // the last "; "
  return broken + ", with " + LastCall();
}

std::string AbiSweep::LastCall() const {
  return "Length " + std::to_string(last_.Length) + ", P1 offset " + std::to_string(last_.Offset1) +
         ", P2 offset " + std::to_string(last_.Offset2) +
         (last_.Differ && last_.Length > 0 ? ", last byte differs" : ", equal blocks");
}
