/*
 * Turns the processor state that AbiCheckedCall records into text, one phrase for each broken
 * rule, so several faults of one call show up together.
 */
#include "AbiCheck.h"

#include <cstring>

namespace {

constexpr uint64_t Seeds[6] = {0x1BADB0021BADB001, 0x2BADB0022BADB002, 0x3BADB0023BADB003,
                               0x4BADB0024BADB004, 0x5BADB0025BADB005, 0x6BADB0026BADB006};
constexpr const char* RegisterNames[6] = {"rbx", "rbp", "r12", "r13", "r14", "r15"};
constexpr uint64_t DirectionFlag = 1u << 10;

}  // namespace

std::string CallWithAbiCheck(CompareMemFunction Routine, const void* P1, const void* P2,
                             int32_t Length, uint8_t& Result) {
  AbiReport report{};
  Result = AbiCheckedCall(Routine, P1, P2, Length, &report);
  std::string broken;
  for (int r = 0; r < 6; ++r) {
    if (report.Registers[r] != Seeds[r]) broken += std::string(RegisterNames[r]) + " clobbered; ";
  }
  if (report.Flags & DirectionFlag) broken += "direction flag left set; ";
  // The tag word lies at byte 8 of the 28-byte x87 environment. It has two bits per register, 11
  // meaning empty, so 0xFFFF is all eight empty.
  uint16_t tagWord = 0;
  std::memcpy(&tagWord, report.FpuEnvironment + 8, sizeof tagWord);
  if (tagWord != 0xFFFF) broken += "x87/MMX state not empty (emms missing); ";
  return broken;
}
