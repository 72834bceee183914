// SPDX-License-Identifier: MIT
// A user's routine runs in a child process that tessarine-rank and
// tessarine-profile supervise: whatever the routine (or its library) does
// while it is loaded, checked or timed, the program names it with the
// routine's name and status 1, or, where the routine does no harm to the
// results, gives them whole. Fixtures that pass the checks and misbehave
// only when timed (MisbehavesWhenTimed.c), and libraries whose
// initialisation loops or exits.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

struct SupervisedCase {
  const char* Name;
  const char* Library;
  const char* Symbol;
  int Status;
  const char* Timeout;  // --timeout: short where the run is to be ended by it
  // What standard error must hold; for status 0 the JSON result on
  // standard output must be whole.
  const char* Message;
};

void PrintTo(const SupervisedCase& Case, std::ostream* Stream) { *Stream << Case.Name; }

struct LimitedRun {
  bool Exited = false;
  int Status = -1;
  QByteArray Out;
  QByteArray Err;
  qint64 Milliseconds = 0;
};

// Runs Program with Arguments under an address-space limit of 4 GiB (so that
// a routine that allocates without end fails soon), with Environment added.
LimitedRun RunLimited(const QString& Program, const QStringList& Arguments, const QProcessEnvironment& Extra = {}) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(Extra);
  process.setProcessEnvironment(environment);
  process.setChildProcessModifier([] {
    const rlimit limit{rlim_t(4) << 30, rlim_t(4) << 30};
    setrlimit(RLIMIT_AS, &limit);
  });
  QElapsedTimer timer;
  timer.start();
  process.start(Program, Arguments);
  LimitedRun run;
  if (!process.waitForFinished(10 * 60 * 1000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.Milliseconds = timer.elapsed();
  run.Exited = process.exitStatus() == QProcess::NormalExit;
  run.Status = process.exitCode();
  run.Out = process.readAllStandardOutput();
  run.Err = process.readAllStandardError();
  return run;
}

class SupervisedRoutine : public testing::TestWithParam<std::tuple<const char*, SupervisedCase>> {};

// The program, its arguments for a short run, and where it stands once the
// routine is timed.
struct ProgramUnderTest {
  QString Path;
  QStringList Arguments;
  const char* Timed;  // "round 1", "point 1"
};

ProgramUnderTest Program(const char* Name) {
  if (QByteArray(Name) == "rank") return {QStringLiteral(RANK_EXECUTABLE), {"--rounds", "2"}, "round 1"};
  return {QStringLiteral(PROFILE_EXECUTABLE),
          {"CompareMemRTL", "--lengths", "8", "--align", "0/0", "--diff", "none", "--rounds", "3"},
          "point 1"};
}

TEST_P(SupervisedRoutine, EveryEndIsNamedWithTheRoutineAndStatusOne) {
  const auto& [name, c] = GetParam();
  const ProgramUnderTest program = Program(name);
  QTemporaryDir folder;
  QProcessEnvironment extra;
  const QString spinnerFile = folder.filePath(QStringLiteral("spinner.pid"));
  extra.insert(QStringLiteral("SPINNER_PID_FILE"), spinnerFile);
  const QStringList arguments{"--routine", QStringLiteral("%1:%2").arg(c.Library, c.Symbol), "--timeout", c.Timeout,
                              "--json"};
  const LimitedRun run = RunLimited(program.Path, program.Arguments + arguments, extra);
  ASSERT_TRUE(run.Exited) << "the program itself never ends by a signal";
  EXPECT_EQ(run.Status, c.Status) << run.Err.toStdString();
  const QByteArray message = QByteArray(c.Message).replace("TIMED", program.Timed);
  EXPECT_TRUE(run.Err.contains(message)) << run.Err.toStdString();
  if (c.Status == 0) {
    QJsonParseError error{};
    const QJsonObject json = QJsonDocument::fromJson(run.Out, &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << run.Out.left(300).toStdString();
    EXPECT_FALSE(json.isEmpty());
  } else {
    EXPECT_TRUE(run.Out.isEmpty()) << "no figures: " << run.Out.left(300).toStdString();
  }
  // Whatever the routine started ends with the run.
  QFile pid(spinnerFile);
  if (pid.open(QIODevice::ReadOnly)) {
    const pid_t spinner = pid.readAll().trimmed().toInt();
    QElapsedTimer waited;
    waited.start();
    while (spinner > 0 && kill(spinner, 0) == 0 && waited.elapsed() < 5000) QThread::msleep(20);
    EXPECT_NE(kill(spinner, 0), 0) << "the spinner " << spinner << " outlived the run";
    if (spinner > 0) kill(spinner, SIGKILL);
  }
}

const char* const Timed = FIXTURE_MisbehavesWhenTimed;

// Each case runs the checks first (seconds; a minute on a loaded machine),
// so the cases without a timeout of their own run in both programs and the
// rest in rank only. The loop's timeout leaves the checks, one step without
// a beat, time enough.
const SupervisedCase Loops{"Loops", Timed, "LoopsWhenTimed", 1, "150",
                           "the routine LoopsWhenTimed made no progress for 150 s at TIMED (stuck in a call, or too "
                           "slow for this run): the run was ended; --timeout SECONDS sets the limit\n"};

INSTANTIATE_TEST_SUITE_P(RankOnly, SupervisedRoutine, testing::Combine(testing::Values("rank"), testing::Values(Loops)),
                         [](const testing::TestParamInfo<std::tuple<const char*, SupervisedCase>>& info) {
                           return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).Name;
                         });

INSTANTIATE_TEST_SUITE_P(
    Fixtures, SupervisedRoutine,
    testing::Combine(
        testing::Values("rank", "profile"),
        testing::Values(
            SupervisedCase{"ExitsWithZero", Timed, "ExitsWhenTimed", 1, "120",
                           "the routine ExitsWhenTimed ended the process with exit status 0 at TIMED; no figures\n"},
            SupervisedCase{"Aborts", Timed, "AbortsWhenTimed", 1, "120",
                           "the routine AbortsWhenTimed was killed by signal SIGABRT (Aborted) at TIMED; no figures\n"},
            SupervisedCase{"StopsItself", Timed, "StopsWhenTimed", 1, "120",
                           "the routine StopsWhenTimed stopped its process (signal SIGSTOP) at TIMED; the run was "
                           "ended\n"},
            SupervisedCase{"AllocatesWithoutEnd", Timed, "AllocatesWhenTimed", 1, "120", "the routine AllocatesWhenTimed "},
            SupervisedCase{"Prints", Timed, "PrintsWhenTimed", 0, "120", "{ not JSON: printed by the routine }\n"},
            SupervisedCase{"ClosesStandardOutput", Timed, "ClosesStandardOutputWhenTimed", 0, "120", ""},
            SupervisedCase{"ForksASpinner", Timed, "ForksASpinnerWhenTimed", 0, "120", ""},
            SupervisedCase{"ConstructorLoops", FIXTURE_LoopsInConstructor, "NeverCalled", 1, "3",
                           "the routine NeverCalled made no progress for 3 s at the loading of its library"},
            SupervisedCase{"ConstructorExits", FIXTURE_ExitsInConstructor, "NeverCalled", 1, "120",
                           "the routine NeverCalled ended the process with exit status 0 at the loading of its "
                           "library; no figures\n"})),
    [](const testing::TestParamInfo<std::tuple<const char*, SupervisedCase>>& info) {
      return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).Name;
    });

// Ctrl-C reaches the parent only; it passes it on, the child ends after
// its round, and the figures come out before the program ends by it.
TEST(SupervisedRoutineInterrupt, CtrlCGivesTheFiguresOfTheCompleteRoundsThenEndsByIt) {
  QProcess process;
  process.start(QStringLiteral(RANK_EXECUTABLE),
                {"--time", "120", "--routine", QStringLiteral(FIXTURE_CorrectCompare) + ":CorrectCompare"});
  ASSERT_TRUE(process.waitForStarted());
  QByteArray errors;
  QElapsedTimer waited;
  waited.start();
  while (!errors.contains("round 1: ") && waited.elapsed() < 5 * 60 * 1000) {
    process.waitForReadyRead(100);
    errors += process.readAllStandardError();
  }
  QThread::msleep(1000);
  kill(static_cast<pid_t>(process.processId()), SIGINT);
  ASSERT_TRUE(process.waitForFinished(5 * 60 * 1000));
  errors += process.readAllStandardError();
  EXPECT_EQ(process.exitStatus(), QProcess::CrashExit) << "ended by the interrupt, after the figures";
  const QByteArray out = process.readAllStandardOutput();
  EXPECT_TRUE(out.contains("INTERRUPTED: the figures below are those of the ")) << out.left(400).toStdString();
  EXPECT_TRUE(out.contains("CorrectCompare"));
  EXPECT_TRUE(errors.contains("Interrupted: the figures of the ")) << errors.toStdString();
}

}  // namespace
