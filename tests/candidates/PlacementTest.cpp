#include <gtest/gtest.h>

#include "CandidateRegistry.h"
#include "ElfSymbols.h"

namespace {

struct Placement {
  const char* Stem;
  int Offsets[4];  // entry offsets mod 16 of copies a to d
};

constexpr Placement Placements[] = {
    {"CompareMem_TRV_Pas_9", {8, 0, 4, 12}},    {"CompareMem_TRV_IA32_6", {4, 8, 12, 0}},
    {"CompareMem_TRV_IA32_7", {0, 4, 8, 12}},   {"CompareMem_TRV_MMX_1", {12, 0, 4, 8}},
    {"CompareMem_TRV_SSE2_1", {12, 0, 4, 8}},   {"CompareMem_TRV_SSE3_1", {4, 8, 12, 0}},
    {"CompareMem_Nox_Pas_4", {0, 4, 8, 12}},    {"CompareMem_Nox_IA32_4", {0, 4, 8, 12}},
    {"CompareMem_Nox_IA32_5", {0, 12, 8, 4}},   {"CompareMem_QUM_IA32_1", {0, 4, 8, 12}},
    {"CompareMem_GDX_IA32_1", {0, 8, 4, 12}},   {"CompareMem_GDX_IA32_2", {4, 0, 12, 8}},
    {"CompareMem_GDX_IA32_3", {4, 8, 12, 0}},   {"CompareMem_TRV_SSE2_2", {8, 0, 12, 4}},
    {"CompareMem_TRV_SSE2_3", {12, 4, 0, 8}},   {"CompareMem_TRV_SSE2_4", {0, 8, 4, 12}},
    {"CompareMem_TRV_SSE2_5", {4, 12, 8, 0}},   {"CompareMem_TRV_SSE2_6", {8, 0, 12, 4}},
    {"CompareMem_TRV_SSE2_7", {12, 0, 4, 8}},   {"CompareMem_TRV_SSE2_8", {8, 12, 0, 4}},
    {"CompareMem_TRV_SSE2_9", {4, 8, 12, 0}},   {"CompareMem_TRV_SSE2_10", {0, 8, 4, 12}},
    {"CompareMem_TRV_SSE2_11", {4, 8, 12, 0}},  {"CompareMem_TRV_SSE3_2", {4, 8, 12, 0}},
    {"CompareMem_TRV_SSE2_12", {4, 0, 12, 8}},
};

bool Registered(const std::string& name) {
  for (const CandidateEntry& entry : CandidateTable())
    if (entry.DisplayName.toStdString() == name) return true;
  return false;
}

std::string Copy(const char* stem, int copy) { return std::string(stem) + '_' + static_cast<char>('a' + copy); }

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
    EXPECT_TRUE(Registered(Copy(placement.Stem, 0))) << "not in the candidate list";
    const ElfFunction* copies[4] = {};
    for (int copy = 0; copy < 4; ++copy) {
      auto found = functions.find(Copy(placement.Stem, copy));
      ASSERT_NE(found, functions.end()) << Copy(placement.Stem, copy);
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
      EXPECT_EQ(AlignmentDigitOf(table[index].Routine), QChar::fromLatin1("0123456789ABCDEF"[placement.Offsets[copy]]))
          << name;
    }
    EXPECT_TRUE(known) << name << " has no row in this test's placement table";
  }
}

}  // namespace
