/* SPDX-License-Identifier: MIT */
/* uint8_t EmptyCompareRoutine(const void* P1, const void* P2, int32_t Length)
 *
 * Answers 1 and reads nothing: the harness's own cost per call. */
  .intel_syntax noprefix
  .text
  .balign 16
  .globl EmptyCompareRoutine
  .type EmptyCompareRoutine, @function
EmptyCompareRoutine:
  .cfi_startproc
  mov     eax, 1
  ret
  .cfi_endproc
  .size EmptyCompareRoutine, . - EmptyCompareRoutine

  .section .note.GNU-stack, "", @progbits
