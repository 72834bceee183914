// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "KorvanixCPUID.h"
#include "SystemInfoUnit.h"

namespace {

// The expected compiler name is rebuilt from the macros of the compiler building this test, so
// nothing here needs editing when the toolchain changes.
TEST(SystemInfoText, NamesTheCompilerInOneWordAndTheSettingsOfThisBuild) {
  const std::string name = GetCompilerName();
  EXPECT_TRUE(std::regex_match(name, std::regex("(GCC|Clang)-[0-9]+\\.[0-9]+\\.[0-9]+"))) << name;
#if defined(__GNUC__) && !defined(__clang__)
  // Clang defines __GNUC__ as well, hence the exclusion in the guard above; under Clang only the
  // pattern check applies.
  EXPECT_EQ(name, "GCC-" + std::to_string(__GNUC__) + "." + std::to_string(__GNUC_MINOR__) + "." +
                      std::to_string(__GNUC_PATCHLEVEL__));
#endif
  const std::string settings = GetCompilerSettings();
  // The match also fixes the length at 8 characters, so substr(6) below yields exactly the O flag
  // and its sign.
  EXPECT_TRUE(std::regex_match(settings, std::regex("R[+-] Q[+-] O[+-]"))) << settings;
  // The tests are compiled with the library's flags.
#if defined(__OPTIMIZE__)
  EXPECT_EQ(settings.substr(6), "O+");
#else
  EXPECT_EQ(settings.substr(6), "O-");
#endif
}

TEST(SystemInfoText, ListsTheVendorAndTheSIMDSetsInUse) {
  // Processor is shared global state that the loop overwrites. The loop uses EXPECT, not ASSERT,
  // so a mismatch still reaches the restore at the end.
  const ProcessorInfo saved = Processor;
  using namespace FeatureSet;
  // With every bit set only four sets are named, and the AMD row shows FPU, MMXExtensions and
  // ThreeDNow adding no text. Zero features must leave no trailing space.
  const struct {
    uint8_t Vendor;
    uint16_t Features;
    const char* Text;
  } cases[] = {
      {VendorIntel, 0xFFFF, "Intel MMX SSE SSE2 SSE3"},
      {VendorAMD, FPU | MMX | MMXExtensions | ThreeDNow, "AMD MMX"},
      {VendorCentaur, MMX | SSE | SSE3, "Centaur (VIA) MMX SSE SSE3"},
      {VendorUnknown, 0, "Unknown"},
  };
  for (const auto& processor : cases) {
    Processor.Vendor = processor.Vendor;
    Processor.Features = processor.Features;
    EXPECT_EQ(GetInstructionSetText(), processor.Text);
  }
  Processor = saved;
}

TEST(SystemInfoText, ComposesTheOperatingSystemText) {
  const std::string debian =
      "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n"
      "VERSION_ID=\"12\"\nVERSION=\"12 (bookworm)\"\nID=debian\n";
  // A purely numeric field after the first hyphen becomes a fourth number, even when it is 0;
  // "fc", "arch1" and "rc1" are dropped. PRETTY_NAME wins over an earlier NAME, and NAME with
  // VERSION is the fallback. Tabs vanish while UTF-8 stays.
  const struct {
    const char* Release;
    std::string OSRelease;
    const char* Text;
  } cases[] = {
      {"6.1.0-18-amd64", debian, "Linux (6.1.0.18) Debian GNU/Linux 12 (bookworm)"},
      {"6.18.44-fc-v4990", debian, "Linux (6.18.44) Debian GNU/Linux 12 (bookworm)"},
      {"5.15.0-91-generic", "NAME=\"Ubuntu\"\nPRETTY_NAME=\"Ubuntu 22.04.3 LTS\"\n",
       "Linux (5.15.0.91) Ubuntu 22.04.3 LTS"},
      {"6.6.8-arch1-1", "NAME=\"Arch Linux\"\nPRETTY_NAME=Arch\n", "Linux (6.6.8) Arch"},
      {"6.6.7-0-lts", "NAME=\"Alpine Linux\"\nVERSION='3.19.0'\n", "Linux (6.6.7.0) Alpine Linux 3.19.0"},
      {"4.19.0+", "XPRETTY_NAME=\"no\"\nPRETTY_NAME=\"A \\\"quoted\\\" name\"\n",
       "Linux (4.19.0) A \"quoted\" name"},
      {"6.1.0", "PRETTY_NAME=\"Debian\tGNU\"\n", "Linux (6.1.0) DebianGNU"},
      {"6.1.0", "PRETTY_NAME=\"Débian ✓\"\n", "Linux (6.1.0) Débian ✓"},
      {"6.1.0-rc1", "", "Linux (6.1.0)"},
      {"unknown", "ID=none\n", "Linux (unknown)"},
  };
  for (const auto& system : cases)
    EXPECT_EQ(ComposeOSVersionText("Linux", system.Release, system.OSRelease), system.Text)
        << system.Release;
}

TEST(SystemInfoText, DescribesThisOperatingSystem) {
  utsname system{};
  ASSERT_EQ(uname(&system), 0);
  const std::string text = GetOSVersionText();
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(text.rfind(std::string(system.sysname) + " (", 0), 0u) << text;
  std::ifstream osRelease("/etc/os-release");
  std::string line;
  while (std::getline(osRelease, line)) {
    if (line.rfind("PRETTY_NAME=\"", 0) != 0) continue;
    // PRETTY_NAME=" takes 13 characters and the closing quote one more: a 44-character line leaves
    // a 30-character name.
    const std::string name = line.substr(13, line.size() - 14);
    EXPECT_EQ(text.substr(text.size() - name.size()), name) << text;
  }
}

}  // namespace
