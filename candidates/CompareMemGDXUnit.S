/* SPDX-License-Identifier: MIT */
/* The GDX family's integer candidates: the head-and-tail schedule with
 * differences tested by exclusive-or, several results combined by or and
 * tested once.
 * 32-bit data operations, 64-bit registers for addresses only. */
  .intel_syntax noprefix
#define CANDIDATE_UNIT GDX
#include "Placement.inc"
#include "HeadAndTail.inc"

/* Exclusive-or tests throughout: one branch for the whole head, one per
 * middle pair. */
.macro HEAD_AND_TAIL_GDX_1 s
  HT_ENTRY \s, .Lbytes\s
  HT_HEAD_XOR \s
  cmp     edx, 12
  jle     .Ltrue\s                 /* the head covered every byte */
  HT_MIDDLE_XOR \s
  HT_VERDICTS \s
.Lbytes\s:
  HT_BYTES_XOR \s
.endm

/* As GDX_1, but the head exits after each word. */
.macro HEAD_AND_TAIL_GDX_2 s
  HT_ENTRY \s, .Lbytes\s
  HT_HEAD_CMP \s
  cmp     edx, 12
  jle     .Ltrue\s
  HT_MIDDLE_XOR \s
  HT_VERDICTS \s
.Lbytes\s:
  HT_BYTES_XOR \s
.endm

/* GDX_3's straight runs are entered by a jump computed from the length, so
 * every step must be exactly STEP_SIZE bytes; the assembler checks it. */
  .set STEP_SIZE, 8

.macro CHECK_STEP_SIZE from
  .if (. - \from) != STEP_SIZE
    .error "a straight-run step is not STEP_SIZE bytes"
  .endif
.endm

/* One byte step: the bytes at `offset` exclusive-ored, or-ed into al. */
.macro BYTE_STEP s, offset
.Lbytestep\offset\s:
  mov     cl, [rdi+\offset]
  xor     cl, [rsi+\offset]
  or      al, cl
  CHECK_STEP_SIZE .Lbytestep\offset\s
.endm

/* One word step: the words at rdi + `offset` exclusive-ored, or-ed into eax. */
.macro WORD_STEP s, n, offset
.Lwordstep\n\s:
  mov     ecx, [rdi+\offset]
  xor     ecx, [rsi+\offset]
  or      eax, ecx
  CHECK_STEP_SIZE .Lwordstep\n\s
.endm

/* al = 1 when the accumulator eax is zero, else 0; exactly STEP_SIZE bytes. */
.macro ACCUMULATOR_VERDICT s, n
.Lverdict\n\s:
  cmp     eax, 1                   /* carry only when eax = 0 */
  sbb     eax, eax                 /* -1 when equal, else 0 */
  neg     eax
  ret
  CHECK_STEP_SIZE .Lverdict\n\s
.endm

/* Straight runs for lengths 1 to 44, each with one test at its end; the pair
 * loop of GDX_1 from 45 bytes on. */
.macro HEAD_AND_TAIL_GDX_3 s
  test    edx, edx
  jle     .Ltrue\s                 /* Length <= 0: equal, nothing read */
  movsxd  rdx, edx
  cmp     edx, 8
  jl      .Lbytes\s
  HT_HEAD_CMP \s
  cmp     edx, 44
  jle     .Lwords\s
  HT_MIDDLE_XOR \s
  HT_VERDICTS \s

.Lbytes\s:                         /* 1 <= L <= 7: every byte read, no exit */
  mov     ecx, 7
  sub     ecx, edx                 /* steps skipped: offsets 6 down to L */
  lea     r8, [rip+.Lbyterun\s]
  lea     r8, [r8+rcx*STEP_SIZE]
  movzx   eax, byte ptr [rdi]
  xor     al, [rsi]
  jmp     r8
.Lbyterun\s:
  BYTE_STEP \s, 6
  BYTE_STEP \s, 5
  BYTE_STEP \s, 4
  BYTE_STEP \s, 3
  BYTE_STEP \s, 2
  BYTE_STEP \s, 1
  ACCUMULATOR_VERDICT \s, 1

.Lwords\s:                         /* 8 <= L <= 44, the head compared */
  mov     ecx, 44
  sub     ecx, edx
  shr     ecx, 2                   /* steps skipped: (44 - L) / 4, 0 to 9 */
  lea     rdi, [rdi+rdx-8]         /* the run ends where the last 8 bytes begin */
  lea     rsi, [rsi+rdx-8]
  lea     r8, [rip+.Lwordrun\s]
  lea     r8, [r8+rcx*STEP_SIZE]
  xor     eax, eax
  jmp     r8
.Lwordrun\s:                       /* step j reads offset L - 44 + 4j */
  WORD_STEP \s, 1, -32
  WORD_STEP \s, 2, -28
  WORD_STEP \s, 3, -24
  WORD_STEP \s, 4, -20
  WORD_STEP \s, 5, -16
  WORD_STEP \s, 6, -12
  WORD_STEP \s, 7, -8
  WORD_STEP \s, 8, -4
  ACCUMULATOR_VERDICT \s, 2
  mov     eax, 1                   /* L = 8 skips 9 steps: the head covered all */
  ret
.endm

  PLACE_ALGORITHM CompareMem_GDX_IA32_1, HEAD_AND_TAIL_GDX_1
  PLACE_ALGORITHM CompareMem_GDX_IA32_2, HEAD_AND_TAIL_GDX_2
  PLACE_ALGORITHM CompareMem_GDX_IA32_3, HEAD_AND_TAIL_GDX_3

  .section .note.GNU-stack, "", @progbits
