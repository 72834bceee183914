// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

// How far a series of rounds, in the order they ran, depends on its own
// past. On a shared machine a state (the load, a neighbour on the host, a
// state of the processor's front end) can hold for many rounds: the rounds
// are then not independent draws, and an interval that counts every round as
// one draw is too narrow. Several rounds in a row then say about as much as
// one.
//
// The integrated autocorrelation time of the series' ranks, cut as Geyer's
// initial positive sequence: 1 + 2 (rho(1) + rho(2) + ...), summed in pairs
// of lags (1 and 2, 3 and 4, ...) while a pair's sum stays positive, up to
// lag n / 2. Ranks, so that
// a burst weighs as one value among the others. Never below 1 (a series that
// alternates is counted as independent, not as more), 1 for fewer than 8
// values or a constant series. n / AutocorrelationTime is the series' count
// of effectively independent rounds.
double AutocorrelationTime(const std::vector<double>& Series);

// n / AutocorrelationTime, at least 1 (0 for an empty series).
int EffectiveCount(int Count, double AutocorrelationTime);
