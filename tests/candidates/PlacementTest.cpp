// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "CandidateRegistry.h"
#include "ElfSymbols.h"
#include "PlacementTable.h"

namespace {

bool Registered(const std::string& name) {
  for (const CandidateEntry& entry : CandidateTable())
    if (entry.DisplayName.toStdString() == name) return true;
  return false;
}

// The layout as linked: offsets and positions in the line, identical copies in
// order, and between two copies nothing or exactly one AlignmentFiller (nop;
// ret, on a 4-byte step).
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
      EXPECT_EQ(copies[copy]->Address % 64, static_cast<uint64_t>(placement.Positions[copy]))
          << "copy " << static_cast<char>('a' + copy) << " in the 64-byte line";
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

// Where every placed routine (copies, fillers, the reference) lies in its
// page, by name.
std::map<std::string, uint64_t> PageOffsets(const std::string& Executable) {
  std::map<std::string, uint64_t> offsets;
  for (const auto& [name, function] : ReadElfFunctions(Executable))
    if (name.rfind("CompareMem", 0) == 0 || name.rfind("AlignmentFiller", 0) == 0)
      offsets[name] = function.Address % 4096;
  return offsets;
}

std::vector<std::string> Split(const std::string& List) {
  std::vector<std::string> items;
  std::istringstream stream(List);
  for (std::string item; std::getline(stream, item, ':');) items.push_back(item);
  return items;
}

// Every program that runs candidates holds each routine at the same offset
// in its page, so at the same position in its 64-byte line: a timing taken
// in one of them holds for the others.
TEST(Placement, EveryProgramHoldsTheSameLayout) {
  const auto expected = PageOffsets(TESSARINE_EXECUTABLE);
  ASSERT_EQ(expected.count("CompareMem"), 1u);
  std::vector<std::string> programs = Split(PROGRAMS_WITH_CANDIDATES);
  programs.push_back("/proc/self/exe");
  for (const std::string& program : programs) {
    SCOPED_TRACE(program);
    const auto offsets = PageOffsets(program);
    for (const auto& [name, offset] : expected) {
      auto found = offsets.find(name);
      if (found == offsets.end())
        ADD_FAILURE() << name << " is missing";
      else
        EXPECT_EQ(found->second, offset) << name << " lies at " << found->second << " in its page, in "
                                         << TESSARINE_EXECUTABLE << " at " << offset;
    }
    EXPECT_EQ(offsets.size(), expected.size());
  }
}

// The four copies sample the line: they lie in at least three of its four
// 16-byte quarters (four where the offsets and the one-filler rule allow it).
TEST(Placement, TheCopiesOfAnAlgorithmSpreadOverTheLine) {
  const auto functions = ReadElfFunctions("/proc/self/exe");
  for (const Placement& placement : Placements) {
    std::set<uint64_t> quarters;
    for (int copy = 0; copy < 4; ++copy) quarters.insert(functions.at(CopyName(placement.Stem, copy)).Address % 64 / 16);
    EXPECT_GE(quarters.size(), 3u) << placement.Stem;
  }
}

TEST(Placement, RegisteredCopiesShowTheirOffsetsAsAlignmentDigits) {
  const auto& table = CandidateTable();
  // Index 0 is the reference, which has no copy suffix to split off.
  for (size_t index = 1; index < table.size(); ++index) {
    const std::string name = table[index].DisplayName.toStdString();
    const std::string stem = name.substr(0, name.size() - 2);
    // "CompareMem_TRV_Pas_9_d" gives copy 3, whose offset 12 must show as 'C'.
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
