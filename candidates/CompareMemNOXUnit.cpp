/*
 * Lists the three Nox algorithms, one Pas and two IA32, as a span over one table.
 */
#include "CandidateUnit.h"

CANDIDATE_COPIES_DECLARE(CompareMem_Nox_Pas_4);
CANDIDATE_COPIES_DECLARE(CompareMem_Nox_IA32_4);
CANDIDATE_COPIES_DECLARE(CompareMem_Nox_IA32_5);

std::span<const CandidateAlgorithm> CompareMemNOXUnit() {
  // Static, so the span stays valid after the return.
  static const CandidateAlgorithm algorithms[] = {
      CANDIDATE_ALGORITHM(CompareMem_Nox_Pas_4),
      CANDIDATE_ALGORITHM(CompareMem_Nox_IA32_4),
      CANDIDATE_ALGORITHM(CompareMem_Nox_IA32_5),
  };
  return algorithms;
}
