// SPDX-License-Identifier: MIT
#pragma once

#include "RoutineSet.h"

// One routine of a ranking: a candidate, or a user's routine from --routine.
using RankedRoutine = NamedRoutine;
