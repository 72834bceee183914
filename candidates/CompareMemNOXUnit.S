/* SPDX-License-Identifier: MIT */
/* The Nox family's integer candidates. Both perform the aligned-pair
 * schedule of the reference; they differ only in how they keep position.
 * 32-bit data operations, 64-bit registers for addresses only. */
  .intel_syntax noprefix
#define CANDIDATE_UNIT NOX
#include "Placement.inc"
#include "AlignedPairIndexed.inc"

/* One moving pointer into P1; P2 is addressed as that pointer plus the fixed
 * distance P2 - P1. The count c = L - 8 - p is the bytes beyond the next 8. */
.macro ALIGNED_PAIR_COUNTED s
  test    edx, edx
  jle     .Ltrue\s
  sub     rsi, rdi                 /* distance P2 - P1 */
  mov     ecx, edx
  sub     ecx, 8                   /* c = L - 8 */
  jl      .Ltail\s
  mov     eax, [rdi]
  cmp     eax, [rdi+rsi]
  jne     .Lfalse\s
  lea     rax, [rdi+4]
  and     rax, -4                  /* first 4-aligned address above P1 */
  mov     r8, rax
  sub     r8, rdi                  /* A */
  mov     rdi, rax
  sub     ecx, r8d
  jl      .Ltail\s
.Lpairs\s:
  mov     eax, [rdi]
  cmp     eax, [rdi+rsi]
  jne     .Lfalse\s
  mov     eax, [rdi+4]
  cmp     eax, [rdi+rsi+4]
  jne     .Lfalse\s
  add     rdi, 8
  sub     ecx, 8
  jl      .Ltail\s
  mov     eax, [rdi]
  cmp     eax, [rdi+rsi]
  jne     .Lfalse\s
  mov     eax, [rdi+4]
  cmp     eax, [rdi+rsi+4]
  jne     .Lfalse\s
  add     rdi, 8
  sub     ecx, 8
  jge     .Lpairs\s
  LOOP_SPAN .Lpairs\s
.Ltail\s:                          /* c = remaining - 8 */
  add     ecx, 4                   /* remaining - 4 */
  jl      .Lhalf\s
  mov     eax, [rdi]
  cmp     eax, [rdi+rsi]
  jne     .Lfalse\s
  add     rdi, 4
  sub     ecx, 4
.Lhalf\s:
  add     ecx, 2                   /* remaining - 2 */
  jl      .Lbyte\s
  movzx   eax, word ptr [rdi]
  cmp     ax, [rdi+rsi]
  jne     .Lfalse\s
  add     rdi, 2
  sub     ecx, 2
.Lbyte\s:
  add     ecx, 1                   /* remaining - 1 */
  jl      .Ltrue\s
  movzx   eax, byte ptr [rdi]
  cmp     al, [rdi+rsi]
  jne     .Lfalse\s
.Ltrue\s:
  mov     eax, 1
  ret
.Lfalse\s:
  xor     eax, eax
  ret
.endm

  PLACE_ALGORITHM CompareMem_Nox_IA32_4, ALIGNED_PAIR_INDEXED
  PLACE_ALGORITHM CompareMem_Nox_IA32_5, ALIGNED_PAIR_COUNTED

  .section .note.GNU-stack, "", @progbits
