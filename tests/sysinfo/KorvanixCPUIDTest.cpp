// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FakeProcessor.h"
#include "KorvanixCPUID.h"

namespace {

using namespace FeatureSet;

// The x87, TSC, CX8, SEP, CMOV, MMX, FXSR, SSE and SSE2 bits every processor
// from the Pentium M on reports in leaf 1 EDX.
constexpr uint16_t SSE2Baseline = FPU | TSC | CX8 | SEP | CMOV | MMX | FXSR | SSE | SSE2;

// One row of the identification test: a fake machine and what detection must report for it. The
// table fills the fields by position, so inserting or reordering a member shifts the expected
// values in each row. Inside this unnamed namespace the name hides the RecordedProcessor that
// MachineOf uses.
struct RecordedProcessor {
  const char* Name;
  FakeProcessor Fake;
  uint8_t Vendor;
  uint16_t Family;
  // BaseModel is the low model digit alone, while Model adds the extended model above it.
  // Signature 0x00020F32 has extended model 2 and base model 3, so Model is 2 * 16 + 3 = 35 and
  // BaseModel is 3.
  uint8_t Model, BaseModel;
  // The flags left after detection has applied its vendor and operating system rules, which can be
  // fewer than the raw leaf bits announce.
  uint16_t Features;
  // Sizes are in KB, and 0 means that no size was found.
  uint16_t L1InstructionCache, L1DataCache, L2Cache, L3Cache;
  uint8_t Target;
  const char* Tag;
};

// With no leaves recorded, a direct Leaf(1, 0) on this fake gives zeros, so the signature check in
// the table test expects 0 for it.
FakeProcessor WithoutCPUID(bool x87) {
  FakeProcessor fake;
  fake.IDFlag = false;
  fake.X87 = x87;
  return fake;
}

// Works on its own copy, whose leaves go on announcing SSE while running an SSE instruction
// faults. Detection must then drop SSE, SSE2 and SSE3 but keep MONITOR, CX16 and LongMode, which
// need no such support.
FakeProcessor WithoutOSSSE(FakeProcessor fake) {
  fake.OSSupportsSSE = false;
  return fake;
}

// Shared by two table rows and the fault test, so a change here affects all three. Signature 0x6F6
// gives family 6, model 15, and the upper half of ECX in leaf 0x80000006, 0x1000, gives 4096 KB of
// L2.
FakeProcessor Core2() {
  return {VendorLeaf(10, "GenuineIntel"),
          {1, {0x000006F6, 0x00020800, 0x0000E3BD, 0xBFEBFBFF}},
          {2, {0x05B0B101, 0x005657F0, 0x00000000, 0x2CB43049}},
          {0x80000000, {0x80000008, 0, 0, 0}},
          {0x80000001, {0, 0, 0x00000001, 0x20100000}},
          {0x80000006, {0, 0, 0x10008040, 0}}};
}

// Builds the table afresh on each call. Vendor strings must fill exactly 12 characters, because
// VendorLeaf accepts nothing but a 13-element array. That is why the UMC row lacking its final
// blank spells out a \0: without it the literal would be one element short and would not compile.
std::vector<RecordedProcessor> RecordedProcessors() {
  // A base family of 15 has the extended family added: 0x00900F01 gives 15 + 9 = 24. L2 normally
  // comes from the upper half of ECX in leaf 0x80000006, so 0x04008140 means 0x0400 = 1024 KB.
  // Leaves missing from a row answer with zeros, which is why Lynnfield, listed without leaf 2,
  // expects no L1 sizes. Phenom expects an L3 of 0 although EDX of leaf 0x80000006 is not zero.
  return {
      {"no CPUID, x87 present", WithoutCPUID(true), VendorUnknown, 0, 0, 0, FPU, 0, 0, 0, 0,
       TargetRTLReplacement, "RTLReplacement_Unknown_F0_M0"},
      {"no CPUID, no x87", WithoutCPUID(false), VendorUnknown, 0, 0, 0, 0, 0, 0, 0, 0,
       TargetRTLReplacement, "RTLReplacement_Unknown_F0_M0"},
      {"Pentium M Dothan",
       {VendorLeaf(2, "GenuineIntel"),
        {1, {0x000006D8, 0x00000816, 0x00000180, 0xAFE9FBFF}},
        {2, {0x02B3B001, 0x000000F0, 0x00000000, 0x2C04307D}},
        {0x80000000, {0x80000004, 0, 0, 0}}},
       VendorIntel, 6, 13, 13, SSE2Baseline, 32, 32, 2048, 0, TargetDothan, "Dothan"},
      {"Core Duo Yonah",
       {VendorLeaf(10, "GenuineIntel"),
        {1, {0x000006E8, 0x00020800, 0x0000C1A9, 0xBFE9FBFF}},
        {2, {0x02B3B001, 0x000000F0, 0x00000000, 0x2C04307D}},
        {0x80000000, {0x80000008, 0, 0, 0}},
        {0x80000001, {0, 0, 0, 0x00100000}},
        {0x80000005, {0, 0, 0x40020140, 0x40020140}},  // reserved on Intel: ignored
        {0x80000006, {0, 0, 0x08006040, 0}}},
       VendorIntel, 6, 14, 14, SSE2Baseline | SSE3 | MONITOR, 32, 32, 2048, 0, TargetYonah,
       "Yonah"},
      {"Pentium 4 Northwood",
       {VendorLeaf(2, "GenuineIntel"),
        {1, {0x00000F27, 0x00010809, 0x00000000, 0xBFEBFBFF}},
        // 0x40 comes before any L2 descriptor here, so it changes nothing.
        {2, {0x665B5001, 0x00000000, 0x00000000, 0x007B7040}},
        {0x80000000, {0x80000004, 0, 0, 0}}},
       VendorIntel, 15, 2, 2, SSE2Baseline, 12, 8, 512, 0, TargetNorthwood, "Northwood"},
      {"Pentium 4 Prescott, family 15 model 3",
       {VendorLeaf(5, "GenuineIntel"),
        {1, {0x00000F34, 0x00010800, 0x0000441D, 0xBFEBFBFF}},
        {2, {0x605B5001, 0x00000000, 0x00000000, 0x007C7040}},
        {0x80000000, {0x80000008, 0, 0, 0}},
        {0x80000006, {0, 0, 0x04008040, 0}}},
       VendorIntel, 15, 3, 3, SSE2Baseline | SSE3 | MONITOR, 12, 16, 1024, 0, TargetBlended_SSE2,
       "Blended_SSE2_Intel_F15_M3"},
      {"Intel family 15 model 4 without SSE2",
       {VendorLeaf(1, "GenuineIntel"), {1, {0x00000F41, 0, 0, 0xBBEBFBFF}}},
       VendorIntel, 15, 4, 4, SSE2Baseline & ~SSE2, 0, 0, 0, 0, TargetBlended_SSE,
       "Blended_SSE_Intel_F15_M4"},
      {"Pentium D Presler",
       {VendorLeaf(6, "GenuineIntel"),
        {1, {0x00000F64, 0x00020800, 0x0000E43D, 0xBFEBFBFF}},
        {2, {0x605B5101, 0x00000000, 0x00000000, 0x007D7040}},
        {0x80000000, {0x80000008, 0, 0, 0}},
        {0x80000001, {0, 0, 0, 0x20100000}},
        {0x80000006, {0, 0, 0x08006040, 0}}},
       VendorIntel, 15, 6, 6, SSE2Baseline | SSE3 | MONITOR | CX16 | LongMode, 12, 16, 2048, 0,
       TargetPresler, "Presler"},
      {"Core 2, family 6 model 15", Core2(), VendorIntel, 6, 15, 15,
       SSE2Baseline | SSE3 | MONITOR | CX16 | LongMode, 32, 32, 4096, 0, TargetBlended_SSE2,
       "Blended_SSE2_Intel_F6_M15"},
      {"Core 2 on an operating system without SSE", WithoutOSSSE(Core2()), VendorIntel, 6, 15, 15,
       FPU | TSC | CX8 | SEP | CMOV | MMX | FXSR | MONITOR | CX16 | LongMode, 32, 32, 4096, 0,
       TargetBlended_MMX, "Blended_MMX_Intel_F6_M15"},
      // The extended model counts for base family 6 too: this model-0x1E
      // processor is no Yonah (model 14).
      {"Core i7 Lynnfield, model 0x1E",
       {VendorLeaf(11, "GenuineIntel"),
        {1, {0x000106E5, 0x00100800, 0x0098E3BD, 0xBFEBFBFF}},
        {0x80000000, {0x80000008, 0, 0, 0}},
        {0x80000001, {0, 0, 0x00000001, 0x28100000}},
        {0x80000006, {0, 0, 0x01006040, 0}}},
       VendorIntel, 6, 30, 14, SSE2Baseline | SSE3 | MONITOR | CX16 | LongMode, 0, 0, 256, 0,
       TargetBlended_SSE2, "Blended_SSE2_Intel_F6_M30"},
      {"Athlon 64 Clawhammer",
       {VendorLeaf(1, "AuthenticAMD"),
        {1, {0x00000F48, 0x00000800, 0x00000000, 0x078BFBFF}},
        {0x80000000, {0x80000018, 0, 0, 0}},
        {0x80000001, {0, 0, 0, 0xE1D3FBFF}},
        {0x80000005, {0, 0, 0x40020140, 0x40020140}},
        {0x80000006, {0, 0, 0x04008140, 0}}},
       VendorAMD, 15, 4, 4, SSE2Baseline | LongMode | MMXExtensions | ThreeDNowExtensions | ThreeDNow,
       64, 64, 1024, 0, TargetAMD_64, "AMD_64"},
      {"Athlon 64 X2 Toledo, base model 3 with SSE3",
       {VendorLeaf(1, "AuthenticAMD"),
        {1, {0x00020F32, 0x01020800, 0x00000001, 0x178BFBFF}},
        {0x80000000, {0x80000018, 0, 0, 0}},
        {0x80000001, {0, 0, 0x00000003, 0xE3D3FBFF}},
        {0x80000005, {0, 0, 0x40020140, 0x40020140}},
        {0x80000006, {0, 0, 0x04008140, 0}}},
       VendorAMD, 15, 35, 3,
       SSE2Baseline | SSE3 | LongMode | MMXExtensions | ThreeDNowExtensions | ThreeDNow, 64, 64,
       1024, 0, TargetAMD_64X2, "AMD_64X2"},
      {"Athlon 64 X2 Brisbane, base model 11 with SSE3",
       {VendorLeaf(1, "AuthenticAMD"),
        {1, {0x00060FB2, 0x01020800, 0x00002001, 0x178BFBFF}},
        {0x80000000, {0x80000018, 0, 0, 0}},
        {0x80000001, {0, 0, 0x0000011F, 0xEBD3FBFF}},
        {0x80000005, {0, 0, 0x40020140, 0x40020140}},
        {0x80000006, {0, 0, 0x02008140, 0}}},
       VendorAMD, 15, 107, 11,
       SSE2Baseline | SSE3 | CX16 | LongMode | MMXExtensions | ThreeDNowExtensions | ThreeDNow, 64,
       64, 512, 0, TargetAMD_64X2, "AMD_64X2"},
      {"AMD family 15 base model 11 without SSE3",
       {VendorLeaf(1, "AuthenticAMD"),
        {1, {0x00020FB1, 0x00000800, 0x00000000, 0x078BFBFF}},
        {0x80000000, {0x80000001, 0, 0, 0}},
        {0x80000001, {0, 0, 0, 0xE1D3FBFF}}},
       VendorAMD, 15, 43, 11,
       SSE2Baseline | LongMode | MMXExtensions | ThreeDNowExtensions | ThreeDNow, 0, 0, 0, 0,
       TargetAMD_64, "AMD_64"},
      {"Phenom, extended family 1",
       {VendorLeaf(5, "AuthenticAMD"),
        {1, {0x00100F22, 0x00040800, 0x00802009, 0x178BFBFF}},  // ECX bit 3: no MONITOR for AMD
        {0x80000000, {0x8000001B, 0, 0, 0}},
        {0x80000001, {0, 0, 0x000037FF, 0xEFD3FBFF}},
        {0x80000005, {0, 0, 0x40020140, 0x40020140}},
        {0x80000006, {0, 0, 0x02008140, 0x0030B140}}},
       VendorAMD, 16, 2, 2,
       SSE2Baseline | SSE3 | CX16 | LongMode | MMXExtensions | ThreeDNowExtensions | ThreeDNow, 64,
       64, 512, 0, TargetBlended_SSE2, "Blended_SSE2_AMD_F16_M2"},
      {"Duron Spitfire, signature 0x630",
       {VendorLeaf(1, "AuthenticAMD"),
        {1, {0x00000630, 0x00000000, 0x00000000, 0x0183F9FF}},  // SEP kept: the test is Intel's
        {0x80000000, {0x80000008, 0, 0, 0}},
        {0x80000001, {0, 0, 0, 0xC1C3F9FF}},
        {0x80000005, {0, 0, 0x40020140, 0x40020140}},
        {0x80000006, {0, 0, 0x00014140, 0}}},  // reports 1 KB: wrong on this stepping
       VendorAMD, 6, 3, 3,
       FPU | TSC | CX8 | SEP | CMOV | MMX | FXSR | MMXExtensions | ThreeDNowExtensions | ThreeDNow,
       64, 64, 64, 0, TargetBlended_MMX, "Blended_MMX_AMD_F6_M3"},
      {"VIA C3 Ezra, Centaur family 6 model 7",
       {VendorLeaf(1, "CentaurHauls"),
        {1, {0x00000678, 0, 0, 0x00803035}},
        {0x80000000, {0x80000006, 0, 0, 0}},
        {0x80000001, {0, 0, 0, 0x80000000}},
        {0x80000005, {0, 0, 0x40040120, 0x40040120}},
        {0x80000006, {0, 0, 0x40004120, 0}}},  // the size sits in the top byte only
       VendorCentaur, 6, 7, 7, FPU | TSC | MMX | ThreeDNow, 64, 64, 64, 0, TargetRTLReplacement,
       "RTLReplacement_Centaur (VIA)_F6_M7"},
      {"VIA C3 Nehemiah, Centaur family 6 model 9",
       {VendorLeaf(1, "CentaurHauls"),
        {1, {0x00000698, 0, 0, 0x0381B93F}},
        {0x80000000, {0x80000006, 0, 0, 0}},
        {0x80000005, {0, 0, 0x40040120, 0x40040120}},
        {0x80000006, {0, 0, 0x00408120, 0}}},
       VendorCentaur, 6, 9, 9, FPU | TSC | CX8 | SEP | CMOV | MMX | FXSR | SSE, 64, 64, 64, 0,
       TargetBlended_SSE, "Blended_SSE_Centaur (VIA)_F6_M9"},
      {"unknown vendor HygonGenuine",
       {VendorLeaf(13, "HygonGenuine"),
        {1, {0x00900F01, 0x00100800, 0x7ED8320B, 0x178BFBFF}},
        {0x80000000, {0x8000001F, 0, 0, 0}},
        {0x80000001, {0, 0, 0x35C233FF, 0x2FD3FBFF}},
        {0x80000005, {0, 0, 0x20080140, 0x40040140}},
        {0x80000006, {0, 0, 0x02006140, 0}}},
       VendorUnknown, 24, 0, 0, SSE2Baseline | SSE3 | CX16 | LongMode | MMXExtensions, 64, 32, 512,
       0, TargetBlended_SSE2, "Blended_SSE2_Unknown_F24_M0"},
      {"UMC with the final blank",
       {VendorLeaf(1, "UMC UMC UMC "), {1, {0x00000423, 0, 0, 0x00000001}}}, VendorUMC, 4, 2, 2,
       FPU, 0, 0, 0, 0, TargetRTLReplacement, "RTLReplacement_UMC_F4_M2"},
      {"UMC without the final blank is not UMC",
       {VendorLeaf(1, "UMC UMC UMC\0"), {1, {0x00000423, 0, 0, 0x00000001}}}, VendorUnknown, 4,
       2, 2, FPU, 0, 0, 0, 0, TargetRTLReplacement, "RTLReplacement_Unknown_F4_M2"},
      {"SiS",
       {VendorLeaf(1, "SiS SiS SiS "), {1, {0x00000505, 0, 0, 0x008001BF}}}, VendorSiS, 5, 0, 0,
       FPU | TSC | CX8 | MMX, 0, 0, 0, 0, TargetRTLReplacement, "RTLReplacement_SiS_F5_M0"},
      {"National Semiconductor Geode",
       {VendorLeaf(2, "Geode by NSC"),
        {1, {0x00000540, 0, 0, 0x00808131}},
        // 0x80: 8 KB L1 caches here; 0x70 is no trace cache for this vendor.
        {2, {0x00000001, 0, 0, 0x00007080}}},
       VendorNationalSemiconductor, 5, 4, 4, FPU | TSC | CX8 | CMOV | MMX, 8, 8, 0, 0,
       TargetBlended_MMX, "Blended_MMX_National Semiconductor_F5_M4"},
      {"Cyrix with CMOV and no MMX",
       {VendorLeaf(1, "CyrixInstead"), {1, {0x00000601, 0, 0, 0x00008001}}}, VendorCyrix, 6, 0, 0,
       FPU | CMOV, 0, 0, 0, 0, TargetBlended_IA32, "Blended_IA32_Cyrix_F6_M0"},
      {"CPUID with leaf 0 only", {VendorLeaf(0, "GenuineTMx86")}, VendorTransmeta, 0, 0, 0, 0, 0, 0,
       0, 0, TargetRTLReplacement, "RTLReplacement_Transmeta_F0_M0"},
  };
}

// Processor and Target outlive a single test, so each test here would otherwise leave its fake
// identity to the next one.
class KorvanixCPUID : public ::testing::Test {
 protected:
  // Runs after the test body has returned. Installers local to the body are destroyed by then and
  // have put the previous source back, so this detection no longer sees a fake.
  void TearDown() override {
    // Leave the real machine's identity behind for whatever runs next.
    DetectCPU();
    DetectTarget();
  }
};

TEST_F(KorvanixCPUID, IdentifiesEachRecordedProcessor) {
  // The temporary vector lives until the loop ends, which keeps each row's Fake valid while its
  // address is installed.
  for (const RecordedProcessor& recorded : RecordedProcessors()) {
    // Adds the row's name to failures reported inside this iteration, since the expectations below
    // are the same for all rows.
    SCOPED_TRACE(recorded.Name);
    {
      // The inner block limits how long the fake is installed. The checks after it therefore
      // examine the stored results, with the previous source already back in place.
      InstalledProcessor installed(recorded.Fake);
      DetectCPU();
      DetectTarget();
    }
    EXPECT_EQ(Processor.Vendor, recorded.Vendor);
    // The expected signature is asked of the fake itself instead of being repeated in the row. For
    // fakes without leaf 1 this is 0.
    EXPECT_EQ(Processor.Signature, recorded.Fake.Leaf(1, 0).EAX);
    EXPECT_EQ(Processor.Family, recorded.Family);
    EXPECT_EQ(Processor.Model, recorded.Model);
    EXPECT_EQ(Processor.BaseModel, recorded.BaseModel);
    // Printed in hexadecimal on failure, so that a missing or surplus flag can be picked out bit
    // by bit.
    EXPECT_EQ(Processor.Features, recorded.Features) << std::hex << Processor.Features;
    EXPECT_EQ(Processor.L1InstructionCache, recorded.L1InstructionCache);
    EXPECT_EQ(Processor.L1DataCache, recorded.L1DataCache);
    EXPECT_EQ(Processor.L2Cache, recorded.L2Cache);
    EXPECT_EQ(Processor.L3Cache, recorded.L3Cache);
    // Compared as integers; the name is added to the failure message because the number alone says
    // little.
    EXPECT_EQ(static_cast<int>(Target), recorded.Target) << TargetNames[Target];
    // Compares text, as CPUTag returns a string object. Rows with a processor-specific target
    // expect the bare target name, such as "Dothan", while blended and replacement targets also
    // carry vendor, family and model.
    EXPECT_EQ(CPUTag(), recorded.Tag);
  }
}

// The boundary for Intel lies between 0x632, which loses SEP, and 0x633, which keeps it. Bits 12
// and 13 hold the processor type and must be masked out first: 0x1632 is numerically above 0x633,
// yet counts as 0x632 and loses SEP. Likewise 0x2612 counts as 0x612.
TEST_F(KorvanixCPUID, RemovesSEPOnlyFromEarlyIntelSignaturesIgnoringTheTypeBits) {
  struct SEPCase {
    // A reference to the whole array, not a pointer, because VendorLeaf needs the length in the
    // type. String literals live for the whole program, so the reference stays valid.
    const char (&Vendor)[13];
    uint32_t Signature;
    bool KeepsSEP;
  };
  // The last row repeats a signature that costs an Intel processor its SEP, and shows that another
  // vendor keeps it.
  const SEPCase cases[] = {
      {"GenuineIntel", 0x00000633, true},  {"GenuineIntel", 0x00000632, false},
      {"GenuineIntel", 0x00001632, false}, {"GenuineIntel", 0x00002633, true},
      {"GenuineIntel", 0x00002612, false}, {"GenuineIntel", 0x00000612, false},
      {"GenuineIntel", 0x00010633, true},
      {"AuthenticAMD", 0x00000612, true},
  };
  for (const SEPCase& sep : cases) {
    SCOPED_TRACE(testing::Message() << sep.Vendor << " " << std::hex << sep.Signature);
    // Bit 11 of leaf 1 EDX is SEP and the sole feature announced, so a cleared result can come
    // from nothing but the signature rule.
    FakeProcessor fake{VendorLeaf(1, sep.Vendor), {1, {sep.Signature, 0, 0, 1u << 11}}};
    // Declared after the fake on purpose: destruction runs in reverse, so the previous source
    // returns before the fake it replaces is gone.
    InstalledProcessor installed(fake);
    DetectCPU();
    EXPECT_EQ((Processor.Features & SEP) != 0, sep.KeepsSEP);
  }
}

// One leaf-2 scenario with the cache sizes in KB it must produce. Runs needs at least one entry,
// because the test reads the descriptor count from the first.
struct DescriptorCase {
  const char* Name;
  const char (&Vendor)[13];
  std::vector<CPUIDRegisters> Runs;  // the answers of successive leaf-2 queries
  uint16_t L1InstructionCache, L1DataCache, L2Cache, L3Cache;
};

// Leaf 2 answers differently on each run, as processors that need several.
class LeafTwoSequence final : public ProcessorSource {
 public:
  // Announces 2 as the highest standard leaf, so that detection goes on to the cache descriptors.
  LeafTwoSequence(const char (&vendor)[13], const std::vector<CPUIDRegisters>& runs)
      : leaf0_(VendorLeaf(2, vendor).Registers), runs_(runs) {}
  bool HasIDFlag() const override { return true; }
  bool HasX87() const override { return true; }
  // Leaf 1 and the extended leaves answer with zeros, which leaves the descriptors as the one
  // source of cache sizes.
  CPUIDRegisters Leaf(uint32_t leaf, uint32_t) const override {
    if (leaf == 0) return leaf0_;
    if (leaf != 2) return {};
    // Counts queries past the end too. A surplus query gets zeros instead of reading beyond the
    // vector, and then shows up as a wrong Runs() value.
    const size_t run = next_++;
    return run < runs_.size() ? runs_[run] : CPUIDRegisters{};
  }
  void RunSSEInstruction() const override {}
  // A fixed answer that starts no probe threads, unlike FakeProcessor's, so placing processors
  // leaves the run count alone.
  std::vector<ProcessorPlace> PlaceEveryProcessor() const override { return {{0, 0}}; }
  size_t Runs() const { return next_; }

 private:
  CPUIDRegisters leaf0_;
  std::vector<CPUIDRegisters> runs_;
  // Mutable because Leaf is const in the interface, yet each leaf-2 query must advance the
  // sequence. It is a plain counter, so leaf 2 must not be queried from several threads at once.
  mutable size_t next_ = 0;
};

TEST_F(KorvanixCPUID, ReadsTheCacheDescriptorsOfEveryRunOfLeafTwo) {
  // Descriptors are read from the low byte up, after the count in the lowest byte of EAX. In
  // 0x43300601 the count is 1, 06 sets an 8 KB L1 instruction cache, 30 replaces it with 32 KB and
  // 43 sets a 512 KB L2. Order matters for 0x40: in 0x40432201 it follows the L2 descriptor 43 and
  // clears the L3 that 22 had set, while in 0x43402201 it comes first and the 512 KB L3 stays.
  const DescriptorCase cases[] = {
      {"one run, descriptors in every register", "GenuineIntel",
       {{0x43300601, 0x0000000A, 0x00220000, 0x00000000}}, 32, 8, 512, 512},
      {"0x40 after an L2 descriptor: no L3", "GenuineIntel",
       {{0x40432201, 0, 0, 0}}, 0, 0, 512, 0},
      {"0x40 before any L2 descriptor changes nothing", "GenuineIntel",
       {{0x43402201, 0, 0, 0}}, 0, 0, 512, 512},
      {"the later descriptor wins", "GenuineIntel", {{0x7D430001, 0, 0, 0}}, 0, 0, 2048, 0},
      {"bit 31 of a register is not consulted", "GenuineIntel",
       {{0x00000001, 0x8000002C, 0, 0}}, 0, 32, 0, 0},
      {"the count byte is no descriptor (06 would be an 8 KB L1)", "GenuineIntel",
       {{0x00000006, 0, 0, 0}}, 0, 0, 0, 0},
      {"count 0: nothing examined", "GenuineIntel", {{0x2C300600, 0, 0, 0}}, 0, 0, 0, 0},
      {"count 3: three runs", "GenuineIntel",
       {{0x00000303, 0, 0, 0}, {0, 0x00000006, 0, 0x0000002C}, {0x00008500, 0, 0, 0}}, 8, 32, 2048, 0},
      {"0x70 is a trace cache for Intel", "GenuineIntel", {{0x00007001, 0, 0, 0}}, 12, 0, 0, 0},
      {"0x70 is no trace cache for Cyrix", "CyrixInstead", {{0x00007001, 0, 0, 0}}, 0, 0, 0, 0},
      {"0x80 means 8 KB L1 for Cyrix", "CyrixInstead", {{0x00008001, 0, 0, 0}}, 8, 8, 0, 0},
      {"0x80 means 8 KB L1 for Geode", "Geode by NSC", {{0x00008001, 0, 0, 0}}, 8, 8, 0, 0},
      {"0x80 means nothing for Intel", "GenuineIntel", {{0x00008001, 0, 0, 0}}, 0, 0, 0, 0},
  };
  for (const DescriptorCase& descriptors : cases) {
    SCOPED_TRACE(descriptors.Name);
    // A new sequence for each case, so the run count starts at 0.
    const LeafTwoSequence fake(descriptors.Vendor, descriptors.Runs);
    InstalledProcessor installed(fake);
    DetectCPU();
    const uint8_t count = descriptors.Runs[0].EAX & 0xFF;
    // The first query is what reveals the count and is itself one of the runs: a count of 3 means
    // three queries in total, and a count of 0 still costs one.
    EXPECT_EQ(fake.Runs(), count == 0 ? 1u : count);
    EXPECT_EQ(Processor.L1InstructionCache, descriptors.L1InstructionCache);
    EXPECT_EQ(Processor.L1DataCache, descriptors.L1DataCache);
    EXPECT_EQ(Processor.L2Cache, descriptors.L2Cache);
    EXPECT_EQ(Processor.L3Cache, descriptors.L3Cache);
  }
}

// Uses the Core 2 dump, so the results can be held against its complete row in the table: the
// fault costs LongMode and the 4096 KB L2, both of which come from extended leaves.
TEST_F(KorvanixCPUID, AFaultDuringDetectionKeepsWhatWasGatheredAndDoesNotThrow) {
  FakeProcessor fake = Core2();
  fake.FaultingLeaf = 0x80000000;  // as a processor that lacks the extended leaves might
  {
    InstalledProcessor installed(fake);
    // The fault is a real ud2 executed inside Leaf, so this also shows that detection survives the
    // processor exception instead of ending the test process.
    EXPECT_NO_THROW(DetectCPU());
    DetectTarget();
  }
  EXPECT_EQ(Processor.Vendor, VendorIntel);
  // LongMode is absent because leaf 0x80000001 is not reached, while the flags from leaf 1 are
  // kept.
  EXPECT_EQ(Processor.Features, SSE2Baseline | SSE3 | MONITOR | CX16);
  EXPECT_EQ(Processor.L1DataCache, 32);  // leaf 2 ran before the fault
  EXPECT_EQ(Processor.L2Cache, 0);       // leaf 0x80000006 never did
  // The tag matches the complete Core 2 row, as the features and signature gathered before the
  // fault are enough to choose the target.
  EXPECT_EQ(CPUTag(), "Blended_SSE2_Intel_F6_M15");

  // Detection starts from a clean record every time.
  FakeProcessor none = WithoutCPUID(false);
  // Stays installed to the end of the body. Processor still holds the Core 2 results at this
  // point, so the zeros expected below prove that they were cleared. Target is not detected again
  // until TearDown.
  InstalledProcessor installed(none);
  DetectCPU();
  EXPECT_EQ(Processor.Features, 0);
  EXPECT_EQ(Processor.L1DataCache, 0);
  EXPECT_EQ(Processor.Vendor, VendorUnknown);
}

// Gives the words of the first "flags" line, which describes one processor. The set is empty if
// the file cannot be opened or has no such line, so callers must check for that before they read
// an absent word as an absent feature.
std::set<std::string> KernelCPUFlags() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    // Searching backwards from position 0 can match nowhere but at the start, which makes this a
    // prefix test.
    if (line.rfind("flags", 0) != 0) continue;
    // Were there no colon, npos + 1 would wrap to 0 and the whole line would be split.
    std::istringstream words(line.substr(line.find(':') + 1));
    std::set<std::string> flags;
    // Splitting into whole words keeps "sse" from being found inside "sse2".
    for (std::string flag; words >> flag;) flags.insert(flag);
    return flags;
  }
  return {};
}

// Installs no fake, so it relies on earlier installers having restored the source they replaced.
TEST_F(KorvanixCPUID, AgreesWithTheKernelAboutThisMachine) {
  DetectCPU();
  DetectTarget();
  const std::set<std::string> flags = KernelCPUFlags();
  // Stops the test here, since with an empty set each feature the processor does have would be
  // reported as a disagreement.
  ASSERT_FALSE(flags.empty());
  // The kernel lists SSE3 as "pni" and long mode as "lm". SEP and MMXExtensions are not compared,
  // and MONITOR is handled separately below.
  const struct {
    const char* Flag;
    uint16_t Feature;
  } pairs[] = {{"fpu", FPU},   {"tsc", TSC},   {"cx8", CX8},       {"cmov", CMOV},
               {"mmx", MMX},   {"fxsr", FXSR}, {"sse", SSE},       {"sse2", SSE2},
               {"pni", SSE3},  {"cx16", CX16}, {"lm", LongMode},   {"3dnow", ThreeDNow},
               {"3dnowext", ThreeDNowExtensions}};
  // Both sides are reduced to yes or no, so a feature that detection invents fails just as one
  // that it misses.
  for (const auto& pair : pairs)
    EXPECT_EQ(flags.count(pair.Flag) != 0, (Processor.Features & pair.Feature) != 0) << pair.Flag;
  // Detection reports no MONITOR for AMD even when the processor announces it, as the Phenom row
  // shows, so the kernel's flag can rightly differ there.
  if (Processor.Vendor == VendorIntel) {
    EXPECT_EQ(flags.count("monitor") != 0, (Processor.Features & MONITOR) != 0);
  }
  // Makes the test fail on a machine whose vendor string is not recognised, such as the
  // HygonGenuine one in the table.
  EXPECT_NE(Processor.Vendor, VendorUnknown);
  // A prefix test, because some tags continue with vendor, family and model after the target name.
  EXPECT_EQ(CPUTag().rfind(TargetNames[Target], 0), 0u) << CPUTag();
}

}  // namespace
