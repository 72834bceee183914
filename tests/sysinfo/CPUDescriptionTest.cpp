// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "FakeProcessor.h"
#include "PerformanceCounter.h"
#include "SystemInfoUnit.h"

namespace {

// Checks the processor description, the counts, the model names and the clock rate, mostly against
// made-up CPUID answers and once against the machine the tests run on. A table entry carries fake
// registers, APIC IDs and the expected text in two pieces; the first test installs the entry and
// joins the pieces around the measured rate. The rate is cached for the whole process, so tests
// that need a fresh measurement call MeasureCPUClockRate directly. The counter tests replace
// process-wide clock sources and put the previous ones back.
struct DescribedProcessor {
  const char* Name;
  FakeProcessor Fake;
  std::vector<uint32_t> ApicIds;  // one logical processor each; none: Fake alone
  const char* Identification;     // the text before ", <rate> MHz"
  const char* Counts;             // the text after it
  ProcessorCounts Expected;
};

constexpr uint32_t HTT = 1u << 28;  // leaf 1 EDX: several logical processors per package

// Signature 0xF34 reads as family F, model 3, stepping 4. EBX 0x00020800 holds 2 in bits 23..16:
// two logical processors per package. There is no leaf 4, so they count as threads of one core:
// APIC IDs 0 and 1 share a package, 0 and 2 do not.
FakeProcessor Pentium4HT() {
  FakeProcessor fake{VendorLeaf(2, "GenuineIntel"),
                     {1, {0x00000F34, 0x00020800, 0x0000441D, 0xBFEBFBFF}},
                     {0x80000000, {0x80000008, 0, 0, 0}}};
  // The blanks in front belong to the recorded brand; the expected descriptions start at
  // "Intel(R)".
  return fake.Add(BrandLeaves("              Intel(R) Pentium(R) 4 CPU 3.00GHz"));
}

// Leaf 1 EBX bits 23..16 and leaf 0x80000008 ECX bits 7..0 of an AMD processor.
FakeProcessor AMDPackage(uint32_t signature, uint32_t logicalPerPackage, uint32_t coresLessOne,
                         const char* brand) {
  // For 2 logical processors and coresLessOne 1, EBX becomes 0x00020800 and ECX 1, which means two
  // cores. HTT is added because bit 28 is clear in 0x078BFBFF; it is set even for a package of
  // one.
  FakeProcessor fake{VendorLeaf(1, "AuthenticAMD"),
                     {1, {signature, (logicalPerPackage << 16) | 0x0800, 1, 0x078BFBFF | HTT}},
                     {0x80000000, {0x80000008, 0, 0, 0}},
                     {0x80000008, {0x00003030, 0, coresLessOne, 0}}};
  return fake.Add(BrandLeaves(brand));
}

// Leaf 4 EAX bits 31..26: cores per package less one.
FakeProcessor IntelMultiCore(uint32_t logicalPerPackage, uint32_t coresLessOne) {
  // IntelMultiCore(16, 7) gives 7 << 26 = 0x1C000000 in leaf 4, so 8 cores and 16 / 8 = 2 threads
  // each: APIC IDs 0 to 7 are 4 cores of one package. IntelMultiCore(4, 3) gives one thread per
  // core, and the same IDs fill two packages of four.
  FakeProcessor fake{VendorLeaf(11, "GenuineIntel"),
                     {1, {0x000106A5, (logicalPerPackage << 16) | 0x0800, 0x0098E3BD, 0xBFEBFBFF}},
                     {4, {(coresLessOne << 26) | 0x121, 0x01C0003F, 0x0000003F, 0}},
                     {0x80000000, {0x80000008, 0, 0, 0}}};
  return fake.Add(BrandLeaves("Intel(R) Core(TM) i7 CPU         920  @ 2.67GHz"));
}

// The expected family and model are hexadecimal and include the extended fields: 0x00A10F11 is
// family F + A = 19, model 11, stepping 1, and 0x00020F32 is family F, model 23, stepping 2.
// Expected lists logical processors, cores and packages in that order.
std::vector<DescribedProcessor> DescribedProcessors() {
  // The count text leaves out what adds nothing: logical CPUs appear only when they outnumber the
  // cores, cores only when they outnumber the packages, and a single processor has no count text
  // at all. So 8, 4, 1 names all three, 8, 8, 2 starts with the cores, and 2, 2, 2 gives just ", 2
  // physical CPUs".
  return {
      {"Pentium 4 Northwood without brand string",
       {VendorLeaf(2, "GenuineIntel"), {1, {0x00000F27, 0, 0, 0xBFEBFBFF}}}, {},
       "Pentium 4 [Northwood] (GenuineIntel, type 0, family 00F, model 02, stepping 7)", "",
       {1, 1, 1}},
      {"Pentium III without extended leaves",
       {VendorLeaf(3, "GenuineIntel"), {1, {0x00000686, 0, 0, 0x0383FBFF}}}, {},
       "Intel Pentium III [Coppermine] (GenuineIntel, type 0, family 6, model 8, stepping 6)", "",
       {1, 1, 1}},
      {"OverDrive type bits",
       {VendorLeaf(1, "GenuineIntel"), {1, {0x00001522, 0, 0, 0x000001BF}}}, {},
       "Intel Pentium (GenuineIntel, type 1, family 5, model 2, stepping 2)", "", {1, 1, 1}},
      {"a vendor the name table does not know",
       {VendorLeaf(1, "CyrixInstead"), {1, {0x00000520, 0, 0, 0x00000001}}}, {},
       "CyrixInstead, type 0, family 5, model 2, stepping 0", "", {1, 1, 1}},
      {"no leaf 1", {VendorLeaf(0, "GenuineIntel")}, {}, "", "", {1, 1, 1}},
      {"Intel family 6 with an extended model: no Dothan",
       {VendorLeaf(1, "GenuineIntel"), {1, {0x000106D1, 0, 0, 0xBFEBFBFF}}}, {},
       "GenuineIntel, type 0, family 6, model 1D, stepping 1", "", {1, 1, 1}},
      {"padding blanks at both ends of the brand",
       AMDPackage(0x00A00F11, 1, 0, "   AMD EPYC 9B14 96-Core Processor          "), {},
       "AMD EPYC 9B14 96-Core Processor (AuthenticAMD, type 0, family 019, model 01, stepping 1)",
       "", {1, 1, 1}},
      {"leading blanks of the brand, odd APIC IDs: siblings in use", Pentium4HT(), {0, 1},
       "Intel(R) Pentium(R) 4 CPU 3.00GHz (GenuineIntel, type 0, family 00F, model 03, stepping 4)",
       ", 2 logical CPUs, 1 physical CPUs", {2, 1, 1}},
      {"even APIC IDs only: two packages, no sibling in use", Pentium4HT(), {0, 2},
       "Intel(R) Pentium(R) 4 CPU 3.00GHz (GenuineIntel, type 0, family 00F, model 03, stepping 4)",
       ", 2 physical CPUs", {2, 2, 2}},
      {"AMD, 2 logical and 2 cores per package, 2 processors",
       AMDPackage(0x00020F32, 2, 1, "AMD Athlon(tm) 64 X2 Dual Core Processor 4400+"), {0, 1},
       "AMD Athlon(tm) 64 X2 Dual Core Processor 4400+ (AuthenticAMD, type 0, family 00F, model 23, stepping 2)",
       ", 2 CPU cores, 1 physical CPUs", {2, 2, 1}},
      {"AMD extended family 1",
       AMDPackage(0x00100F42, 4, 3, "AMD Phenom(tm) II X4 940 Processor"), {0, 1, 2, 3},
       "AMD Phenom(tm) II X4 940 Processor (AuthenticAMD, type 0, family 010, model 04, stepping 2)",
       ", 4 CPU cores, 1 physical CPUs", {4, 4, 1}},
      {"AMD reporting fewer logical processors than cores",
       AMDPackage(0x00A10F11, 2, 3, "AMD EPYC"), {0, 1, 2, 3},
       "AMD EPYC (AuthenticAMD, type 0, family 019, model 11, stepping 1)",
       ", 4 CPU cores, 1 physical CPUs", {4, 4, 1}},
      {"AMD with 15 of the 16 cores a package can hold",
       AMDPackage(0x00A00F11, 16, 14, "AMD EPYC"), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
       "AMD EPYC (AuthenticAMD, type 0, family 019, model 01, stepping 1)",
       ", 15 CPU cores, 1 physical CPUs", {15, 15, 1}},
      {"Intel 4 cores with 2 threads each: leaf 4 divides the package count",
       IntelMultiCore(16, 7), {0, 1, 2, 3, 4, 5, 6, 7},
       "Intel(R) Core(TM) i7 CPU         920  @ 2.67GHz (GenuineIntel, type 0, family 6, model 1A, stepping 5)",
       ", 8 logical CPUs, 4 CPU cores, 1 physical CPUs", {8, 4, 1}},
      {"Intel 4 cores, two packages",
       IntelMultiCore(4, 3), {0, 1, 2, 3, 4, 5, 6, 7},
       "Intel(R) Core(TM) i7 CPU         920  @ 2.67GHz (GenuineIntel, type 0, family 6, model 1A, stepping 5)",
       ", 8 CPU cores, 2 physical CPUs", {8, 8, 2}},
      {"an empty brand: the name by family and model",
       FakeProcessor{VendorLeaf(2, "GenuineIntel"), {1, {0x000006D8, 0, 0, 0xAFE9FBFF}},
                     {0x80000000, {0x80000004, 0, 0, 0}}},
       {}, "Intel Pentium M [Dothan] (GenuineIntel, type 0, family 6, model D, stepping 8)", "",
       {1, 1, 1}},
      {"a brand of blanks and no name: the identification alone",
       FakeProcessor{VendorLeaf(1, "CyrixInstead"), {1, {0x00000520, 0, 0, 0x00000001}},
                     {0x80000000, {0x80000004, 0, 0, 0}}}
           .Add(BrandLeaves("                ")),
       {}, "CyrixInstead, type 0, family 5, model 2, stepping 0", "", {1, 1, 1}},
      // The NC field of 0x80000008 is AMD's: on Intel it counts no cores.
      {"HTT without leaf 4: one core, whatever 0x80000008 holds",
       {VendorLeaf(2, "GenuineIntel"), {1, {0x000006F6, 0x00040800, 0, 0xBFEBFBFF}},
        {0x80000000, {0x80000008, 0, 0, 0}}, {0x80000008, {0x00003024, 0, 1, 0}}},
       {0, 1, 2, 3}, "GenuineIntel, type 0, family 6, model F, stepping 6",
       ", 4 logical CPUs, 1 physical CPUs", {4, 1, 1}},
      {"HTT flag with a package count of 0",
       {VendorLeaf(1, "GenuineIntel"), {1, {0x00000F29, 0x00000800, 0, 0xBFEBFBFF}}}, {0, 1},
       "Pentium 4 [Northwood] (GenuineIntel, type 0, family 00F, model 02, stepping 9)",
       ", 2 physical CPUs", {2, 2, 2}},
  };
}

// Formats the rate in hertz as the description does, so 2667000000 becomes ", 2667.0 MHz". It can
// be compared as exact text only because GetCPUClockRate returns the same cached value to both
// sides.
std::string Megahertz() {
  char rate[32];
  std::snprintf(rate, sizeof rate, ", %.1f MHz", GetCPUClockRate() / 1000000);
  return rate;
}

// One test: the clock rate is measured once per process.
TEST(CPUDescription, DescribesEachFakeProcessorWithItsCounts) {
  for (const DescribedProcessor& described : DescribedProcessors()) {
    SCOPED_TRACE(described.Name);
    // Built for entries without APIC IDs too, but installed only when there are some.
    const RecordedMachine machine = MachineOf(described.Fake, described.ApicIds);
    // The cast gives both arms of the conditional the type const ProcessorSource, so that either
    // the bare fake or the recorded machine can be passed.
    InstalledProcessor installed(described.ApicIds.empty()
                                     ? static_cast<const ProcessorSource&>(described.Fake)
                                     : machine);
    // The 1 agrees with the entries that have no APIC IDs, which expect 1, 1, 1. Entries with IDs
    // expect one logical processor per ID in spite of it.
    InstalledProcessorCount processors(1);
    EXPECT_EQ(GetCPUDescription(),
              std::string(described.Identification) + Megahertz() + described.Counts);
    // Asked for separately, since the text leaves some of the counts out.
    const ProcessorCounts counts = GetProcessorCounts();
    EXPECT_EQ(counts.LogicalProcessors, described.Expected.LogicalProcessors);
    EXPECT_EQ(counts.Cores, described.Expected.Cores);
    EXPECT_EQ(counts.Packages, described.Expected.Packages);
  }
}

// Family and model are passed already decoded and in decimal, so model 13 is the D of a
// description. An empty name means that the table has no entry: neighbours of known models stay
// unnamed, and the vendor must match in full, as "GenuineIntel " with a blank at its end shows.
TEST(CPUDescription, NamesOldProcessorsByFamilyAndModel) {
  const struct {
    const char* Vendor;
    uint32_t Family, Model;
    const char* Name;
  } cases[] = {
      {"GenuineIntel", 4, 0, "Intel 486 DX"},       {"GenuineIntel", 4, 1, "Intel 486 DX"},
      {"GenuineIntel", 4, 6, ""},                   {"GenuineIntel", 5, 2, "Intel Pentium"},
      {"GenuineIntel", 6, 13, "Intel Pentium M [Dothan]"},
      {"GenuineIntel", 6, 14, ""},                  {"GenuineIntel", 15, 4, "Pentium 4 [Prescott]"},
      {"GenuineIntel", 15, 6, ""},                  {"AuthenticAMD", 4, 15, "AMD Am5x86-WB"},
      {"AuthenticAMD", 5, 7, "AMD K6"},             {"AuthenticAMD", 6, 10, "AMD Athlon [Barton]"},
      {"AuthenticAMD", 15, 5, "AMD Athlon 64 FX / Opteron"},
      {"AuthenticAMD", 16, 2, ""},                  {"CentaurHauls", 6, 7, ""},
      {"GenuineIntel ", 6, 13, ""},
  };
  for (const auto& model : cases)
    EXPECT_EQ(GetCPUModelName(model.Vendor, model.Family, model.Model), model.Name)
        << model.Vendor << " " << model.Family << " " << model.Model;
}

// Builds a locale whose decimal separator is a comma, from a definition of
// LC_NUMERIC alone, in a temporary folder; returns its name or "" when the
// system cannot build locales.
std::string CommaLocale(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before localedef reads it.
  std::ofstream(folder / "comma.def") << "LC_NUMERIC\ndecimal_point \"<U002C>\"\n"
                                         "thousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n";
  // The definition lacks the other locale categories, which localedef complains about; -c makes it
  // write its output despite warnings, and the redirection hides them.
  const std::string command = "localedef -c -i '" + (folder / "comma.def").string() + "' '" +
                              (folder / "comma").string() + "' >/dev/null 2>&1";
  // The exit code of localedef is not looked at: -1 means that no child process could be created,
  // and otherwise the presence of the compiled LC_NUMERIC file decides.
  if (std::system(command.c_str()) == -1 || !std::filesystem::exists(folder / "comma" / "LC_NUMERIC"))
    return {};
  // The C library looks for locale folders under LOCPATH, so this must be set before the caller's
  // setlocale. It stays set until the caller removes it.
  setenv("LOCPATH", folder.c_str(), 1);
  return "comma";
}

TEST(CPUDescription, DescribesThisMachineInTheLocalesNumberFormat) {
  // Taken before any setlocale call in this test, hence the decimal point in the pattern below.
  const std::string description = GetCPUDescription();
  // The name with its parentheses is optional, as are the counts, because a processor may have no
  // known name and a single one prints no counts. The vendor is twelve printable characters.
  const std::regex shape(
      "(.+ \\()?[ -~]{12}, type [0-3], family [0-9A-F]{1,3}, model [0-9A-F]{1,2}, "
      "stepping [0-9A-F]\\)?, [0-9]+\\.[0-9] MHz"
      "(, [0-9]+ logical CPUs)?(, [0-9]+ CPU cores)?(, [1-9][0-9]* physical CPUs)?");
  EXPECT_TRUE(std::regex_match(description, shape)) << description;

  // The process ID keeps test processes that run at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("comma-locale-" + std::to_string(getpid()));
  const std::string comma = CommaLocale(folder);
  ASSERT_FALSE(comma.empty()) << "localedef could not build a locale";
  ASSERT_NE(std::setlocale(LC_NUMERIC, comma.c_str()), nullptr);
  const std::string local = GetCPUDescription();
  // Number format, environment and folder are put back before the checks on the text, which need
  // only the string already taken.
  std::setlocale(LC_NUMERIC, "C");
  unsetenv("LOCPATH");
  std::filesystem::remove_all(folder);
  EXPECT_TRUE(std::regex_search(local, std::regex(", [0-9]+,[0-9] MHz"))) << local;
  // Going back 2 from " MHz" cuts off the separator and the one decimal: "2667.0 MHz" and "2667,0
  // MHz" both end in "2667". The rest must agree, which the cached rate makes possible.
  EXPECT_EQ(local.substr(0, local.find(" MHz") - 2), description.substr(0, description.find(" MHz") - 2));
}

// Counts the reads of the performance counter and forwards them to the clock.
int CounterReads = 0;
bool CountedClock(int64_t& ticks) {
  ++CounterReads;
  return ReadMonotonicClock(ticks);
}

// Holds whether or not an earlier test in the process has already caused the measurement: if so,
// the first call reads the counter zero times. What counts is that the second call adds no reads
// and returns exactly the same number.
TEST(CPUDescription, MeasuresTheClockRateOnceAndAnswersFromTheCacheAfterwards) {
  const PerformanceCounterSource previous = SetPerformanceCounterSource(CountedClock);
  const double first = GetCPUClockRate();
  const int readsForFirst = CounterReads;
  const double second = GetCPUClockRate();
  SetPerformanceCounterSource(previous);
  EXPECT_EQ(second, first);
  EXPECT_EQ(CounterReads, readsForFirst);  // no second measurement
  // Any processor this runs on counts between 100 MHz and 10 GHz.
  EXPECT_GT(first, 1e8);
  EXPECT_LT(first, 1e10);
}

// A counter that advances 100 ms per read and fails at read FailAt, so a
// whole measurement takes a few reads instead of 0.75 s.
int FastReads = 0;
// 0 stands for no failure, since FastReads is at least 1 when the two are compared.
int FailAt = 0;
bool FastFailingClock(int64_t& ticks) {
  if (++FastReads == FailAt) {
    // The tests expect this number back as the code of the system_error.
    errno = EPERM;
    return false;
  }
  // The third read gives 300000000. The product is formed in 64 bits because a 32-bit int would
  // overflow at read 22.
  ticks = int64_t{FastReads} * 100000000;
  return true;
}

// Calls MeasureCPUClockRate rather than the cached GetCPUClockRate, so that each round really
// reads the counter.
TEST(CPUDescription, AFailingPerformanceCounterRaisesTheSystemError) {
  const PerformanceCounterSource previous = SetPerformanceCounterSource(FastFailingClock);
  // The first read; one in the unmeasured half second; one in the measured window.
  for (const int failAt : {1, 3, 9}) {
    SCOPED_TRACE(failAt);
    // Reads are counted from the start of each measurement, so the counter must go back to 0 or
    // failAt would mean a different read.
    FastReads = 0;
    FailAt = failAt;
    try {
      MeasureCPUClockRate();
      ADD_FAILURE() << "no error";
    } catch (const std::system_error& error) {
      EXPECT_EQ(error.code().value(), EPERM);
      EXPECT_NE(std::string(error.what()).find("QueryPerformanceCounter"), std::string::npos);
    }
    // The failed read is the last one: the measurement neither retries nor reads on.
    EXPECT_EQ(FastReads, failAt);
  }
  FastReads = 0;
  FailAt = 0;
  EXPECT_GT(MeasureCPUClockRate(), 0);  // and without a failure, a rate

  // Now the frequency fails while the counter works, FailAt still being 0. EINVAL instead of EPERM
  // tells this error from the counter's.
  const PerformanceFrequencySource previousFrequency =
      SetPerformanceFrequencySource([](int64_t&) {
        errno = EINVAL;
        return false;
      });
  FastReads = 0;
  try {
    MeasureCPUClockRate();
    ADD_FAILURE() << "no error";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code().value(), EINVAL);
    EXPECT_NE(std::string(error.what()).find("QueryPerformanceFrequency"), std::string::npos);
  }
  EXPECT_EQ(FastReads, 0);  // nothing measured without a frequency
  // Both sources are process-wide, so later tests would otherwise meet the failing frequency and
  // the fast clock.
  SetPerformanceFrequencySource(previousFrequency);
  SetPerformanceCounterSource(previous);
}

}  // namespace
