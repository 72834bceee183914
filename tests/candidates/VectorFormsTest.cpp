// SPDX-License-Identifier: MIT
// The vector candidates differ from each other in one or two instruction
// forms each (a memory operand against a separate aligned load, a 16-bit
// against a 32-bit mask comparison, movdqu against lddqu, the unrolling, the
// thresholds). This test disassembles the built candidates library and checks
// an outline of those forms for every algorithm, so that a change cannot merge
// two variants without this table changing with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CandidateRegistry.h"
#include "Disassembly.h"

namespace {

// An instruction on vector state: an MMX, SSE, AVX or AVX-512 register
// (mm, xmm, ymm, zmm, the k masks) or one of the instructions that manage that
// state without naming a register.
bool IsVectorInstruction(const std::string& text) {
  static const std::regex registers(R"(\b([xyz]mm[0-9]+|mm[0-7]|k[0-7])\b)");
  static const std::regex stateOnly(R"(^(emms|femms|vzeroupper|vzeroall)\b)");
  return std::regex_search(text, registers) || std::regex_search(text, stateOnly);
}

// The outline token of one instruction, or "" for one that all variants share
// or that carries no distinguishing form. Vector instructions the outline does
// not know come out whole, prefixed with '?', so a new form shows up (and
// fails EveryVectorFormIsKnown).
std::string Token(const std::string& text) {
  static const std::map<std::string, std::string> forms = {
      {"cmp eax,DWORD PTR [rsi]", "w"},
      {"cmp eax,DWORD PTR [rsi+0x4]", "w"},
      {"cmp eax,DWORD PTR [rsi+0x8]", "w"},
      {"cmp eax,DWORD PTR [rsi+0xc]", "w"},
      {"cmp eax,DWORD PTR [r9]", "w"},
      {"cmp al,BYTE PTR [rsi]", "b"},
      {"and rax,0xfffffffffffffff8", "align8"},
      {"and rax,0xfffffffffffffff0", "align16"},
      {"add rdi,0x4", "+4"},
      {"add rdi,0x8", "+8"},
      {"add rdi,0x10", "+16"},
      {"add rdi,0x20", "+32"},
      {"movdqu xmm0,XMMWORD PTR [rsi]", "movdqu"},
      {"movdqu xmm0,XMMWORD PTR [rsi+0x10]", "movdqu+16"},
      {"movdqu xmm1,XMMWORD PTR [rsi]", "movdqu"},
      {"lddqu xmm0,[rsi]", "lddqu"},
      {"lddqu xmm1,[rsi]", "lddqu"},
      {"movdqa xmm0,XMMWORD PTR [rdi]", "movdqa"},
      {"pcmpeqb xmm0,XMMWORD PTR [rdi]", "pcmpeqb[mem]"},
      {"pcmpeqb xmm0,XMMWORD PTR [rdi+0x10]", "pcmpeqb[mem+16]"},
      {"pcmpeqb xmm0,xmm1", "pcmpeqb[reg]"},
      {"pmovmskb eax,xmm0", ""},
      {"cmp ax,0xffff", "cmp16"},
      {"cmp eax,0xffff", "cmp32"},
      {"movq mm0,QWORD PTR [rdi]", "movq"},
      {"movq mm1,QWORD PTR [rsi]", "movq"},
      {"movq mm0,QWORD PTR [rdi+0x8]", "movq"},
      {"movq mm1,QWORD PTR [rsi+0x8]", "movq"},
      {"pcmpeqb mm0,mm1", "pcmpeqb(mm)"},
      {"packsswb mm0,mm0", "packsswb"},
      {"movd eax,mm0", "movd"},
      {"pmovmskb eax,mm0", "pmovmskb(mm)"},
      {"emms", "emms"},
  };
  if (auto found = forms.find(text); found != forms.end()) return found->second;
  static const std::regex length(R"(^cmp edx,0x([0-9a-f]+)$)");
  std::smatch match;
  if (std::regex_match(text, match, length))
    return "len<" + std::to_string(std::stoi(match[1], nullptr, 16));
  if (IsVectorInstruction(text)) return "?" + text;
  return "";
}

std::string Outline(const std::vector<std::string>& instructions) {
  std::ostringstream outline;
  for (const std::string& text : instructions) {
    const std::string token = Token(text);
    if (token.empty()) continue;
    if (outline.tellp() > 0) outline << ' ';
    outline << token;
  }
  return outline.str();
}

struct ExpectedForms {
  const char* Stem;
  const char* Outline;
};

// Legend: len<N a comparison of Length with N (a path threshold); w a 4-byte
// word compare; b a byte compare; alignN the alignment step to N bytes; +N the
// pointers' advance by N; pcmpeqb[mem] the first block's vector as the memory
// operand, pcmpeqb[reg] both vectors in registers; cmp16 / cmp32 the width of
// the mask comparison; (mm) on an MMX register.
constexpr ExpectedForms Expected[] = {
    {"CompareMem_TRV_MMX_1",
     "len<32 w w align8"
     " movq movq pcmpeqb(mm) packsswb movd +8 movq movq pcmpeqb(mm) packsswb movd +8"
     " b emms b emms"},
    {"CompareMem_TRV_SSE2_1", "len<32 w w w w align16 movdqu pcmpeqb[mem] cmp16 +16 b b"},
    {"CompareMem_TRV_SSE3_1",
     "len<32 movq movq pcmpeqb(mm) pmovmskb(mm) movq movq pcmpeqb(mm) pmovmskb(mm)"
     " align16 movdqa lddqu pcmpeqb[reg] cmp32 +16 b emms b emms"},
    {"CompareMem_TRV_SSE2_2", "len<32 w w w w align16 movdqu pcmpeqb[mem] cmp16 +16 b b b"},
    {"CompareMem_TRV_SSE2_3",
     "len<32 w w w w align16 movdqa movdqu pcmpeqb[reg] cmp16 +16 b b b b"},
    {"CompareMem_TRV_SSE2_4",
     "len<32 w w w w align16 movdqa movdqu pcmpeqb[reg] cmp16 +16"
     " movdqa movdqu pcmpeqb[reg] cmp16 +16 b b b b"},
    {"CompareMem_TRV_SSE2_5",
     "len<64 w w w w align16 movdqa movdqu pcmpeqb[reg] cmp16 +16"
     " movdqa movdqu pcmpeqb[reg] cmp16 +16 b b b b"},
    {"CompareMem_TRV_SSE2_6", "len<32 w w w w align16 movdqu pcmpeqb[mem] cmp32 +16 b b b"},
    {"CompareMem_TRV_SSE2_7",
     "len<4 len<128 w +4 w w w w w align16 movdqu pcmpeqb[mem] cmp32 +16 b b b"},
    {"CompareMem_TRV_SSE2_8",
     "len<8 len<128 w +4 w w w w w align16 movdqu pcmpeqb[mem] cmp32 +16 b b b"},
    {"CompareMem_TRV_SSE2_9",
     "len<4 len<256 w +4 w w w w w align16 movdqu pcmpeqb[mem] cmp32 +16 b b b"},
    {"CompareMem_TRV_SSE2_10",
     "len<4 len<256 w +4 w w w w w align16 movdqu pcmpeqb[mem] cmp32 +16"
     " movdqu pcmpeqb[mem] cmp32 +16 b b b"},
    {"CompareMem_TRV_SSE2_11",
     "len<4 len<256 w +4 w w w w w align16 movdqu pcmpeqb[mem] cmp32"
     " movdqu+16 pcmpeqb[mem+16] cmp32 +32 b b b"},
    {"CompareMem_TRV_SSE3_2",
     "len<4 len<256 w +4 w w w w w align16 lddqu pcmpeqb[mem] cmp32 +16 b b b"},
    {"CompareMem_TRV_SSE2_12",
     "len<4 len<256 w +4 w w w w w align16 movdqu pcmpeqb[mem] cmp32 +16 b b b b b"},
};

class VectorForms : public testing::Test {
 protected:
  static void SetUpTestSuite() { disassembly_ = new Disassembly(Disassemble(CANDIDATES_LIBRARY_PATH)); }
  static void TearDownTestSuite() {
    delete disassembly_;
    disassembly_ = nullptr;
  }
  static const std::vector<std::string>& CopyA(const std::string& stem) { return (*disassembly_)[stem + "_a"]; }
  // The stems of every algorithm in the candidate list.
  static std::vector<std::string> ListedStems() {
    std::vector<std::string> stems;
    for (const CandidateEntry& entry : CandidateTable()) {
      const std::string name = entry.DisplayName.toStdString();
      if (name.size() > 2 && name.compare(name.size() - 2, 2, "_a") == 0) stems.push_back(name.substr(0, name.size() - 2));
    }
    return stems;
  }
  static Disassembly* disassembly_;
};

Disassembly* VectorForms::disassembly_ = nullptr;

TEST_F(VectorForms, EveryVariantKeepsItsOwnInstructionForms) {
  for (const ExpectedForms& expected : Expected) {
    const auto& instructions = CopyA(expected.Stem);
    ASSERT_FALSE(instructions.empty()) << expected.Stem << " not found in " CANDIDATES_LIBRARY_PATH;
    EXPECT_EQ(Outline(instructions), expected.Outline) << expected.Stem;
  }
}

// As built, not as the table says: two variants merged into one code would
// still pass the test above if the table had been changed along with them.
TEST_F(VectorForms, OutlinesAreDistinct) {
  std::map<std::string, const char*> seen;
  for (const ExpectedForms& expected : Expected) {
    const auto& instructions = CopyA(expected.Stem);
    ASSERT_FALSE(instructions.empty()) << expected.Stem;
    auto [where, inserted] = seen.emplace(Outline(instructions), expected.Stem);
    EXPECT_TRUE(inserted) << expected.Stem << " has the outline of " << where->second;
  }
}

// A vector instruction that no row of the legend names would only show up in
// a row's outline; here it fails even for an algorithm without a row.
TEST_F(VectorForms, EveryVectorFormIsKnown) {
  const std::vector<std::string> stems = ListedStems();
  ASSERT_FALSE(stems.empty());
  for (const std::string& stem : stems) {
    const auto& instructions = CopyA(stem);
    ASSERT_FALSE(instructions.empty()) << stem << " not found in " CANDIDATES_LIBRARY_PATH;
    for (const std::string& text : instructions)
      EXPECT_NE(Token(text).rfind('?', 0), 0u) << stem << ": the outline does not know \"" << text << '"';
  }
}

// Every listed algorithm that touches vector state has its row above.
TEST_F(VectorForms, EveryVectorAlgorithmHasARow) {
  for (const std::string& stem : ListedStems()) {
    const auto& instructions = CopyA(stem);
    if (std::none_of(instructions.begin(), instructions.end(), IsVectorInstruction)) continue;
    const bool hasRow = std::any_of(std::begin(Expected), std::end(Expected),
                                    [&stem](const ExpectedForms& row) { return stem == row.Stem; });
    EXPECT_TRUE(hasRow) << stem << " uses vector instructions but has no row in Expected";
  }
}

// The MMX candidate uses no SSE instruction at all; the SSE2 and SSE3_2
// variants touch no MMX register.
TEST_F(VectorForms, InstructionSetsStayApart) {
  static const std::regex xmm(R"(\b[xyz]mm[0-9]+\b)");
  static const std::regex mmx(R"(\bmm[0-7]\b)");
  for (const std::string& text : CopyA("CompareMem_TRV_MMX_1")) {
    EXPECT_FALSE(std::regex_search(text, xmm)) << text;
    EXPECT_EQ(text.find("pmovmskb"), std::string::npos) << text;
  }
  for (const ExpectedForms& expected : Expected) {
    const std::string stem = expected.Stem;
    if (stem == "CompareMem_TRV_MMX_1" || stem == "CompareMem_TRV_SSE3_1") continue;
    for (const std::string& text : CopyA(expected.Stem)) {
      EXPECT_FALSE(std::regex_search(text, mmx) || text == "emms") << stem << ": " << text;
    }
  }
}

}  // namespace
