#include "CandidateUnit.h"

std::span<const CandidateAlgorithm> CompareMemGDXUnit() {
  return {};
}
