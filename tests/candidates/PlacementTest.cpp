// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "CandidateRegistry.h"
#include "ElfSymbols.h"
#include "PlacementTable.h"

namespace {

bool Registered(const std::string& name) {
  for (const CandidateEntry& entry : CandidateTable())
    if (entry.DisplayName.toStdString() == name) return true;
  return false;
}

// The layout as linked: offsets, identical copies in order, and between two
// copies nothing or exactly one AlignmentFiller (nop; ret, on a 4-byte step).
void CheckLayout(const std::string& executable) {
  const auto functions = ReadElfFunctions(executable);
  std::map<uint64_t, std::string> fillers;
  for (const auto& [name, function] : functions)
    if (name.rfind("AlignmentFiller", 0) == 0) fillers[function.Address] = name;

  for (const Placement& placement : Placements) {
    SCOPED_TRACE(executable + ": " + placement.Stem);
    // The list holds every algorithm of this table: none is left unchecked.
    EXPECT_TRUE(Registered(CopyName(placement.Stem, 0))) << "not in the candidate list";
    const ElfFunction* copies[4] = {};
    for (int copy = 0; copy < 4; ++copy) {
      auto found = functions.find(CopyName(placement.Stem, copy));
      ASSERT_NE(found, functions.end()) << CopyName(placement.Stem, copy);
      copies[copy] = &found->second;
      EXPECT_EQ(copies[copy]->Address % 16, static_cast<uint64_t>(placement.Offsets[copy]))
          << "copy " << static_cast<char>('a' + copy);
      EXPECT_EQ(copies[copy]->Bytes, copies[0]->Bytes) << "copy " << static_cast<char>('a' + copy);
    }
    for (int copy = 0; copy < 3; ++copy) {
      const uint64_t end = copies[copy]->Address + copies[copy]->Size;
      const uint64_t next = copies[copy + 1]->Address;
      if (next == end) continue;
      ASSERT_EQ(next, end + 4) << "more than one filler after copy " << static_cast<char>('a' + copy);
      auto filler = fillers.find(end);
      ASSERT_NE(filler, fillers.end()) << "no AlignmentFiller after copy " << static_cast<char>('a' + copy);
      EXPECT_EQ(functions.at(filler->second).Bytes, (std::vector<uint8_t>{0x90, 0xC3}));
      fillers.erase(filler);
    }
  }
  // Every filler sits between two copies of one algorithm.
  for (const auto& [address, name] : fillers) ADD_FAILURE() << name << " is not between two copies";
}

TEST(Placement, TheLinkedToolHoldsEveryAlgorithmAsPlaced) { CheckLayout(TESSARINE_EXECUTABLE); }

TEST(Placement, ThisTestProgramHoldsThemAsPlacedToo) { CheckLayout("/proc/self/exe"); }

TEST(Placement, RegisteredCopiesShowTheirOffsetsAsAlignmentDigits) {
  const auto& table = CandidateTable();
  for (size_t index = 1; index < table.size(); ++index) {
    const std::string name = table[index].DisplayName.toStdString();
    const std::string stem = name.substr(0, name.size() - 2);
    const int copy = name.back() - 'a';
    bool known = false;
    for (const Placement& placement : Placements) {
      if (stem != placement.Stem) continue;
      known = true;
      EXPECT_EQ(AlignmentDigitOf(table[index].Routine), QChar::fromLatin1(OffsetDigit(placement.Offsets[copy])))
          << name;
    }
    EXPECT_TRUE(known) << name << " has no row in this test's placement table";
  }
}

}  // namespace
