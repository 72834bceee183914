// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "CandidateRegistry.h"
#include "CommandLine.h"
#include "QStringPrinting.h"

namespace {

// Checks how the typed arguments, taken as a list of strings, decide what the program does before
// any window exists. The same list is searched for help and version requests, for a -platform
// option without its value, and for the switches that can run without a display. That last choice
// also needs the arguments Qt leaves over, and the tests write both lists by hand instead of
// letting Qt parse them. The usage texts build on one another, so they are compared by their
// start, end or whole.
TEST(CommandLine, TypedArgumentsAreEveryArgumentAfterTheProgramName) {
  char program[] = "tessarine", style[] = "-style", clear[] = "-C";
  char* argv[] = {program, style, clear, nullptr};
  EXPECT_EQ(TypedArguments(3, argv), (QStringList{"-style", "-C"}));
  EXPECT_TRUE(TypedArguments(1, argv).isEmpty());
}

TEST(CommandLine, HelpAndVersionAreAskedForAnywhere) {
  EXPECT_TRUE(AsksForHelp({"--help"}));
  EXPECT_TRUE(AsksForHelp({"-V", "--help"}));
  EXPECT_TRUE(AsksForHelp({"-h"}));
  // Help is still found when a version request and other arguments stand around it.
  EXPECT_TRUE(AsksForHelp({"-X", "-C", "-h", "--version"}));
  // Matching is exact and minds the case: a long name needs both dashes, and -H is not -h.
  EXPECT_FALSE(AsksForHelp({"-help"}));
  EXPECT_FALSE(AsksForHelp({"-H"}));
  EXPECT_FALSE(AsksForHelp({}));
  EXPECT_TRUE(AsksForVersion({"-B", "--version"}));
  EXPECT_FALSE(AsksForVersion({"-version"}));
  EXPECT_FALSE(AsksForVersion({"/V"}));
}

TEST(CommandLine, WithoutADisplayOnlyBatchRunsAndClearGoOn) {
  struct Case {
    QStringList Typed;
    QStringList Left;  // what Qt leaves of them
    WithoutDisplay Expected;
  };
  // A batch switch wins even beside an unknown -X, while -C goes on only if nothing unknown is
  // left over. Switches are looked for in Typed, unknown arguments in Left: "-style -V" leaves
  // nothing, yet runs the batch. Bare "v" and joined "-cv" are no switches.
  const Case cases[] = {
      {{}, {}, WithoutDisplay::ShowUsage},
      {{"-X"}, {"-X"}, WithoutDisplay::ShowUsage},
      {{"v"}, {"v"}, WithoutDisplay::ShowUsage},
      {{"-cv"}, {"-cv"}, WithoutDisplay::ShowUsage},
      {{"-V"}, {"-V"}, WithoutDisplay::RunBatch},
      {{"/b", "-X"}, {"/b", "-X"}, WithoutDisplay::RunBatch},
      {{"-C", "-V"}, {"-C", "-V"}, WithoutDisplay::RunBatch},
      {{"-C"}, {"-C"}, WithoutDisplay::ClearOnly},
      {{"/c", "-C"}, {"/c", "-C"}, WithoutDisplay::ClearOnly},
      {{"-C", "-X"}, {"-C", "-X"}, WithoutDisplay::ShowUsage},
      // Qt's options are not the tool's arguments, and take none of its switches.
      {{"-style", "-C"}, {}, WithoutDisplay::ClearOnly},
      {{"-C", "-style", "fusion"}, {"-C"}, WithoutDisplay::ClearOnly},
      {{"-style", "-V"}, {}, WithoutDisplay::RunBatch},
      {{"-platform", "offscreen"}, {}, WithoutDisplay::ShowUsage},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseWithoutDisplay(c.Typed, c.Left), c.Expected) << c.Typed.join(u' ').toStdString();
}

TEST(CommandLine, PlatformLacksItsValueLastOrBeforeAnOptionOrSwitch) {
  EXPECT_TRUE(PlatformLacksItsValue({"-platform"}));
  EXPECT_TRUE(PlatformLacksItsValue({"-platform", "-V"}));
  // The spelling with two dashes counts too, and a switch written with a slash is no value either.
  EXPECT_TRUE(PlatformLacksItsValue({"-C", "--platform", "/v"}));
  EXPECT_TRUE(PlatformLacksItsValue({"-platform", ""}));
  EXPECT_FALSE(PlatformLacksItsValue({"-platform", "offscreen", "-V"}));
  // The search has to step over the values of other options; otherwise this last argument would
  // look like a -platform without a value.
  EXPECT_FALSE(PlatformLacksItsValue({"-V", "-style", "-platform"})) << "the style's value";
  EXPECT_FALSE(PlatformLacksItsValue({"-V"}));
}

TEST(CommandLine, UsageNamesTheSwitchesAndTheDisplay) {
  const QString usage = UsageText(QStringLiteral("tessarine"));
  EXPECT_TRUE(usage.startsWith(QStringLiteral("Usage: tessarine [-C] [-V | -B]\n")));
  // Taking the number from the table keeps this test valid when candidates are added or removed.
  const QString count = QStringLiteral("Checks and times %1 implementations").arg(CandidateTable().size());
  // The spaces around each switch match its own line of the description, not the bracketed summary
  // at the top.
  for (const QString& text : {QStringLiteral("  -C  "), QStringLiteral("  -V  "), QStringLiteral("  -B  "),
                              QStringLiteral("  -h, --help  "), QStringLiteral("  --version  "), QStringLiteral("display"), count})
    EXPECT_TRUE(usage.contains(text)) << text.toStdString();
  const QString noDisplay = NoDisplayText(QStringLiteral("tessarine"));
  EXPECT_TRUE(noDisplay.startsWith(QStringLiteral("tessarine: the window needs a display")));
  EXPECT_TRUE(noDisplay.endsWith(usage));
}

TEST(CommandLine, WithoutADisplayArgumentsThatRunNothingAreNamed) {
  const QString program = QStringLiteral("tessarine");
  // With no arguments there is nothing to name, so the full text with the usage is given.
  EXPECT_EQ(WithoutDisplayUsageText(program, {}), NoDisplayText(program));
  // The known -C is left out of the message, and a single unknown argument takes the singular.
  EXPECT_EQ(WithoutDisplayUsageText(program, {"-C", "-X"}),
            QStringLiteral("tessarine: unknown argument \"-X\"; without a display only -V, -B and -C run.\n"
                           "Try 'tessarine --help'.\n"));
  // Two or more take the plural, each quoted, in the order typed.
  EXPECT_EQ(WithoutDisplayUsageText(program, {"v", "-cv"}),
            QStringLiteral("tessarine: unknown arguments \"v\", \"-cv\"; without a display only -V, -B and -C "
                           "run.\nTry 'tessarine --help'.\n"));
}

}  // namespace
