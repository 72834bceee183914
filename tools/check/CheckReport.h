// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <string>

#include "CheckRun.h"

// The result as lines of text for standard output: the routine, one line per
// check, the benchmark table with the ratio, and the overall verdict.
std::string CheckReportText(const CheckResult& Result);

// The result as one JSON object, with System (the description of the build
// and the machine) as its "system" member.
std::string CheckReportJson(const CheckResult& Result, const QJsonObject& System);

// A check that could not give its report (the library did not load, its
// initialisation ended the process) as one JSON object, so that --json
// always prints one: the routine asked for, Verdict ("Failed" or "Error")
// and Problem as its "error".
std::string CheckFailureJson(const CheckOptions& Options, const char* Verdict, const std::string& Problem);
