/* SPDX-License-Identifier: MIT */
/* The TRV family's integer candidates: the sixteen-byte block schedule.
 *
 * Lengths below 32 are compared byte by byte. Longer ones compare the word at
 * offset 0, then blocks of four words from the first 4-aligned address of P1
 * (the word at 0 covers the bytes before it), then the remaining 0 to 15 bytes
 * one at a time. Both members read the same offsets in the same order; they
 * differ only in the short byte loop.
 *
 * One moving pointer into each block (rdi, rsi) and two limits formed once:
 * r8 = P1 + L, the end of the byte loops, and r9 = P1 + L - 16, the last
 * allowed block start.
 *
 * rdi = P1, rsi = P2, edx = Length; al = 1 when equal, 0 when not.
 * 32-bit data operations, 64-bit registers for addresses only.
 */
  .intel_syntax noprefix
#define CANDIDATE_UNIT TRV
#include "Placement.inc"

/* Length test, limits, and the switch to the short byte loop below 32. */
.macro SIXTEEN_BYTE_ENTRY s, short
  test    edx, edx
  jle     .Ltrue\s                 /* Length <= 0: equal, nothing read */
  movsxd  rdx, edx
  lea     r8, [rdi+rdx]            /* end of the byte loops */
  lea     r9, [rdi+rdx-16]         /* last allowed block start */
  cmp     edx, 32
  jl      \short
.endm

.macro SIXTEEN_BYTE_WORD s, offset
  mov     eax, [rdi+\offset]
  cmp     eax, [rsi+\offset]
  jne     .Lfalse\s
.endm

/* L >= 32: the word at 0, the blocks, the byte tail, and the two verdicts. */
.macro SIXTEEN_BYTE_BLOCKS s
  SIXTEEN_BYTE_WORD \s, 0
  lea     rax, [rdi+4]
  and     rax, -4                  /* first 4-aligned address above P1 */
  sub     rax, rdi                 /* A, 1 to 4 */
  add     rdi, rax
  add     rsi, rax
.Lblock\s:                         /* L >= 32, so the first block fits untested */
  SIXTEEN_BYTE_WORD \s, 0
  SIXTEEN_BYTE_WORD \s, 4
  SIXTEEN_BYTE_WORD \s, 8
  SIXTEEN_BYTE_WORD \s, 12
  add     rdi, 16
  add     rsi, 16
  cmp     rdi, r9
  jbe     .Lblock\s
  LOOP_SPAN .Lblock\s
  cmp     rdi, r8
  jae     .Ltrue\s                 /* no tail: L - A is a multiple of 16 */
.Ltail\s:
  movzx   eax, byte ptr [rdi]
  cmp     al, [rsi]
  jne     .Lfalse\s
  add     rdi, 1
  add     rsi, 1
  cmp     rdi, r8
  jb      .Ltail\s
  LOOP_SPAN .Ltail\s
.Ltrue\s:
  mov     eax, 1
  ret
.Lfalse\s:
  xor     eax, eax
  ret
.endm

/* Short lengths share the tail loop: one byte per pass. */
.macro SIXTEEN_BYTE_BLOCK_6 s
  SIXTEEN_BYTE_ENTRY \s, .Ltail\s
  SIXTEEN_BYTE_BLOCKS \s
.endm

/* Short lengths run their own loop, two bytes per pass with the end test
 * after each byte. */
.macro SIXTEEN_BYTE_BLOCK_7 s
  SIXTEEN_BYTE_ENTRY \s, .Lshort\s
  SIXTEEN_BYTE_BLOCKS \s
.Lshort\s:
  movzx   eax, byte ptr [rdi]
  cmp     al, [rsi]
  jne     .Lfalse\s
  add     rdi, 1
  add     rsi, 1
  cmp     rdi, r8
  jae     .Ltrue\s
  movzx   eax, byte ptr [rdi]
  cmp     al, [rsi]
  jne     .Lfalse\s
  add     rdi, 1
  add     rsi, 1
  cmp     rdi, r8
  jb      .Lshort\s
  LOOP_SPAN .Lshort\s
  mov     eax, 1
  ret
.endm

  PLACE_ALGORITHM CompareMem_TRV_IA32_6, SIXTEEN_BYTE_BLOCK_6
  PLACE_ALGORITHM CompareMem_TRV_IA32_7, SIXTEEN_BYTE_BLOCK_7

  .section .note.GNU-stack, "", @progbits
