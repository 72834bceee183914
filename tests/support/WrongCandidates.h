// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// Candidates that give a wrong answer in one way each, one for each validation
// test that no earlier test catches (WrongCandidates.cpp). Together with the
// broken candidates of BrokenCandidates.h they show every test doing its part.
uint8_t WrongAtLengthZero(const void* P1, const void* P2, int32_t Length);
uint8_t WrongForOneBlockTwice(const void* P1, const void* P2, int32_t Length);
uint8_t WrongAtANegativeLength(const void* P1, const void* P2, int32_t Length);
uint8_t WrongComparesTheMagnitudeOfANegativeLength(const void* P1, const void* P2, int32_t Length);
uint8_t WrongFromEightBytes(const void* P1, const void* P2, int32_t Length);
uint8_t WrongAnswersTheMaskForLongEqualBlocks(const void* P1, const void* P2, int32_t Length);
uint8_t WrongComparesTheFirstBlockWithItself(const void* P1, const void* P2, int32_t Length);
uint8_t WrongDropsTheTailOfLongBlocks(const void* P1, const void* P2, int32_t Length);
uint8_t WrongSkipsTheNextToLastByte(const void* P1, const void* P2, int32_t Length);
uint8_t WrongSeesOnlyGreaterBytesInTheSecondBlock(const void* P1, const void* P2, int32_t Length);
uint8_t WrongAddsTheDifferencesOfTheLastFourBytes(const void* P1, const void* P2, int32_t Length);
uint8_t WrongAddsTheHalvesOfTheLastEightBytes(const void* P1, const void* P2, int32_t Length);
