/*
 * Offers the single QUM algorithm as a span over a one-entry static table.
 */
#include "CandidateUnit.h"

CANDIDATE_COPIES_DECLARE(CompareMem_QUM_IA32_1);

std::span<const CandidateAlgorithm> CompareMemQUMUnit() {
  static const CandidateAlgorithm algorithms[] = {
      CANDIDATE_ALGORITHM(CompareMem_QUM_IA32_1),
  };
  return algorithms;
}
