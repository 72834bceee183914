#include "CandidateUnit.h"

std::span<const CandidateAlgorithm> CompareMemQUMUnit() {
  return {};
}
