/*
 * Lists the three GDX algorithms with their copies as a span over one table.
 */
#include "CandidateUnit.h"

CANDIDATE_COPIES_DECLARE(CompareMem_GDX_IA32_1);
CANDIDATE_COPIES_DECLARE(CompareMem_GDX_IA32_2);
CANDIDATE_COPIES_DECLARE(CompareMem_GDX_IA32_3);

std::span<const CandidateAlgorithm> CompareMemGDXUnit() {
  // Static, because the returned span does not own the array.
  static const CandidateAlgorithm algorithms[] = {
      CANDIDATE_ALGORITHM(CompareMem_GDX_IA32_1),
      CANDIDATE_ALGORITHM(CompareMem_GDX_IA32_2),
      CANDIDATE_ALGORITHM(CompareMem_GDX_IA32_3),
  };
  return algorithms;
}
