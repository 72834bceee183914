/* SPDX-License-Identifier: MIT */
/* The reference routine CompareMem: the general memory-comparison routine,
 * the same code as CompareMem_Nox_IA32_4. */
  .intel_syntax noprefix
#include "Placement.inc"
#include "AlignedPairIndexed.inc"

  PLACE_SINGLE CompareMem, ALIGNED_PAIR_INDEXED

  .section .note.GNU-stack, "", @progbits
