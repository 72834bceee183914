// SPDX-License-Identifier: MIT
#include "RoutineSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoutineSelection.h"

namespace {

// Checks how a RoutineChoice becomes the ordered list of a RoutineSet. Construction does the work:
// it picks routines by name or by the program's rules, loads, checks and validates the users' own,
// reports its steps through a callback and throws when a routine cannot be had. This helper reads
// the names back in list order. The last test covers the stage before, where option rows fill a
// RoutineChoice and CompleteRoutineChoice refuses bad combinations.
std::vector<std::string> Names(const RoutineSet& Set) {
  std::vector<std::string> names;
  for (const NamedRoutine& routine : Set.List()) names.push_back(routine.Name);
  return names;
}

const StepNote Quiet = [](const std::string&) {};

TEST(RoutineSet, TheProgramsRulesForTheReferenceAndTheDefault) {
  RoutineChoice one;
  one.Names = {"CompareMem_TRV_SSE2_11_b"};
  // Only one name was chosen; ReferenceFirst puts CompareMemRTL ahead of it.
  EXPECT_EQ(Names(RoutineSet(one, {.ReferenceFirst = true}, Quiet)),
            (std::vector<std::string>{"CompareMemRTL", "CompareMem_TRV_SSE2_11_b"}));
  EXPECT_EQ(Names(RoutineSet(one, {}, Quiet)), std::vector<std::string>{"CompareMem_TRV_SSE2_11_b"});

  const std::vector<std::string> firstCopies = Names(RoutineSet({}, {.FirstCopiesByDefault = true}, Quiet));
  // CompareMemRTL and 25 routines whose names end in _a; a change to that default set changes this
  // number.
  ASSERT_EQ(firstCopies.size(), 26u);
  EXPECT_EQ(firstCopies.front(), "CompareMemRTL");
  for (size_t n = 1; n < firstCopies.size(); ++n) EXPECT_TRUE(firstCopies[n].ends_with("_a")) << firstCopies[n];

  RoutineChoice typo;
  typo.Names = {"CompareMem_TRV_SSE2_11_e"};
  // A name that matches nothing is an error, even where a default set exists to fall back on.
  EXPECT_THROW(RoutineSet(typo, {.FirstCopiesByDefault = true}, Quiet), SelectionError);
}

TEST(RoutineSet, UsersRoutinesAreLoadedCheckedAndNamedBySymbol) {
  RoutineChoice choice;
  choice.Names = {"CompareMemRTL"};
  choice.Users = {{FIXTURE_CorrectCompare, "CorrectCompare", false}, {FIXTURE_MemcmpStyle, "MemcmpStyle", true}};
  std::vector<std::string> steps;
  const RoutineSet set(choice, {}, [&steps](const std::string& Step) { steps.push_back(Step); });
  ASSERT_EQ(Names(set), (std::vector<std::string>{"CompareMemRTL", "CorrectCompare", "MemcmpStyle"}));
  EXPECT_TRUE(set.List()[1].User);
  EXPECT_FALSE(set.List()[0].User);
  // Each answers as a candidate does, the memcmp-style one through its adapter.
  const char a[] = "abcdef", b[] = "abcdeX";
  for (const NamedRoutine& routine : set.List()) {
    // The first five bytes are equal, so 1; the sixth is f against X, so 0 below. memcmp itself
    // gives 0 for equal bytes, so its style has to be turned round.
    EXPECT_EQ(routine.Routine(a, b, 5), 1) << routine.Name;
    EXPECT_EQ(routine.Routine(a, b, 6), 0) << routine.Name;
  }
  EXPECT_EQ(steps.front(), "Checking the calling convention of CorrectCompare");
  EXPECT_EQ(steps.back(), "Validating MemcmpStyle");
}

TEST(RoutineSet, OneWordingForEveryWayARoutineCannotBeHad) {
  const struct {
    UserRoutineRequest Request;
    const char* Start;
  } cases[] = {
      {{FIXTURE_ClobbersRbx, "ClobbersRbx", false}, "ClobbersRbx fails the ABI check: "},
      {{FIXTURE_ReadsPastEnd, "ReadsPastEnd", false}, "ReadsPastEnd fails the validation tests: test "},
  };
  for (const auto& item : cases) {
    RoutineChoice choice;
    choice.Users = {item.Request};
    try {
      RoutineSet(choice, {}, Quiet);
      ADD_FAILURE() << item.Start << " passed";
    } catch (const RoutineFailure& failure) {
      // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
      // details after it free.
      EXPECT_EQ(std::string(failure.what()).rfind(item.Start, 0), 0u) << failure.what();
    }
  }
  RoutineChoice missing;
  missing.Users = {{FIXTURE_CorrectCompare, "NoSuchRoutine", false}};
  EXPECT_THROW(RoutineSet(missing, {}, Quiet), LoadError);
  RoutineChoice twice;
  twice.Users = {{FIXTURE_CorrectCompare, "CorrectCompare", false}, {FIXTURE_CorrectCompare, "CorrectCompare", false}};
  EXPECT_THROW(RoutineSet(twice, {}, Quiet), UsageError);
}

TEST(RoutineChoice, AllBesideNamesAndTwoMemcmpStyleRoutinesAreRefused) {
  RoutineChoice choice;
  std::vector<std::string> operands;
  const std::vector<OptionRow> rows = RoutineChoiceRows(choice);
  // The path holds a colon itself, so the symbol and the style have to be split off from the
  // right.
  ReadOptionTable(rows, {"--all", "--routine", "/lib:x/libmine.so:Mine:memcmp"}, operands);
  ASSERT_EQ(choice.Users.size(), 1u);
  EXPECT_EQ(choice.Users[0].Library, "/lib:x/libmine.so");
  EXPECT_TRUE(choice.Users[0].MemcmpStyle);
  EXPECT_THROW(CompleteRoutineChoice(choice, {"CompareMemRTL"}), UsageError);
  // With All cleared, the refusal below comes from the second memcmp-style routine and not from
  // --all.
  choice.All = false;
  choice.Users.push_back({"b.so", "g", true});
  EXPECT_THROW(CompleteRoutineChoice(choice, {}), UsageError);
  EXPECT_THROW(ReadOptionTable(rows, {"--routine", "lib.so:"}, operands), UsageError);
}

}  // namespace
