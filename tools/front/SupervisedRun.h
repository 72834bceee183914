// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

// A run that calls a user's routine (tessarine-rank and tessarine-profile
// with --routine) goes on in a child process that the program supervises,
// so that nothing the routine or its library does takes the program down:
//
//   int main(...) {
//     ... options read, --help and --version answered ...
//     if (const std::optional<int> status = SuperviseRestOfRun(settings)) return *status;  // the parent
//     ... the child: loading, checks, measurement (SupervisionBeat on the way),
//     SupervisionMeasured(), the results on standard output ...
//   }
//
// All timing happens in the child, as it would in one process; the parent
// only waits. It watches three things: the child's end (a pidfd), whether
// it stopped (waitid with WSTOPPED), and a beat counter in a page both
// share, which the child moves on at every step, round or point; no beat
// for the timeout's length ends the run. While user code may run, the
// child's standard output goes to standard error, so what a routine prints
// never enters the results; SupervisionMeasured() gives it back to the
// parent through a pipe. The parent prints those results only when the
// child got that far. Every other end (an exit of any status, a signal, a
// stop, the timeout) is reported with the routine's name and status 1,
// after the child's whole process group (what the routine started with it)
// was killed. Ctrl-C and SIGTERM reach the parent, which passes them on:
// the child ends after its current round or point as an unsupervised run
// does, and the parent, after the results, ends by the signal.

struct SupervisionSettings {
  std::string Program;                // "tessarine-rank", for its messages
  std::vector<std::string> Routines;  // the user's routines, by the names the output gives them
  int TimeoutSeconds = 300;           // the longest the child may go without a beat
};

// Forks. The parent follows the child to its end and returns the program's
// exit status; the child gets nothing and goes on with the run. Throws
// std::system_error when the child cannot be started.
std::optional<int> SuperviseRestOfRun(const SupervisionSettings& Settings);

// In a supervised child: the run moves on (Where: "Validating Mine",
// "round 3", "point 17 of 400"), for the timeout and the parent's messages.
// Nothing elsewhere.
void SupervisionBeat(const std::string& Where);

// In a supervised child: the user's code has run for the last time (the
// measurement is over); from here standard output goes to the parent, and
// the child's end is the program's own.
void SupervisionMeasured();

// In a supervised child: the program itself has reported an error (the
// routine failed its checks, a library did not load) and ends with its own
// status. ReportProgramError calls it.
void SupervisionErrorReported();
