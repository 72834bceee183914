#include "CandidateUnit.h"

std::span<const CandidateAlgorithm> CompareMemTRVUnit() {
  return {};
}
