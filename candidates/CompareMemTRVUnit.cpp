/*
 * Lists the three TRV algorithms as a span over one static table.
 */
#include "CandidateUnit.h"

CANDIDATE_COPIES_DECLARE(CompareMem_TRV_Pas_9);
CANDIDATE_COPIES_DECLARE(CompareMem_TRV_IA32_6);
CANDIDATE_COPIES_DECLARE(CompareMem_TRV_IA32_7);

std::span<const CandidateAlgorithm> CompareMemTRVUnit() {
  static const CandidateAlgorithm algorithms[] = {
      CANDIDATE_ALGORITHM(CompareMem_TRV_Pas_9),
      CANDIDATE_ALGORITHM(CompareMem_TRV_IA32_6),
      CANDIDATE_ALGORITHM(CompareMem_TRV_IA32_7),

      // Vector members follow.
  };
  // The span takes its size from the array, so a new entry needs no count.
  return algorithms;
}
