/* SPDX-License-Identifier: MIT */
/* The QUM family's integer candidate: the head-and-tail schedule with an
 * exit after every comparison.
 * 32-bit data operations, 64-bit registers for addresses only. */
  .intel_syntax noprefix
#define CANDIDATE_UNIT QUM
#include "Placement.inc"
#include "HeadAndTail.inc"

.macro HEAD_AND_TAIL_QUM_1 s
  HT_ENTRY \s, .Lbytes\s
  HT_HEAD_CMP \s
  cmp     edx, 12
  jle     .Ltrue\s                 /* the head covered every byte */
  HT_MIDDLE_CMP \s
  HT_VERDICTS \s
.Lbytes\s:
  HT_BYTES_CMP \s
.endm

  PLACE_ALGORITHM CompareMem_QUM_IA32_1, HEAD_AND_TAIL_QUM_1

  .section .note.GNU-stack, "", @progbits
