/* SPDX-License-Identifier: MIT */
/* The TRV family's first vector candidates, one per instruction-set level:
 * MMX with 8-byte vectors, SSE2 and SSE3 with 16-byte vectors. Below 32 bytes
 * all three compare byte by byte; from 32 on they run the block scheme (head,
 * alignment step on P1, aligned main loop, byte tail).
 *
 * rdi = P1, rsi = P2, edx = Length; al = 1 when equal, 0 when not.
 */
  .intel_syntax noprefix
#define CANDIDATE_UNIT TRV
#include "Placement.inc"
#include "BlockScheme.inc"

/* MMX only: head of two words, 8-byte alignment, two 8-byte vectors per pass,
 * each followed by its own advance. Every exit clears the MMX state except the
 * short path's equal one, which has used no MMX register. */
.macro TRV_MMX_1 s
  BS_START .Ltrue\s
  cmp     edx, 32
  jl      .Lshort\s
  BS_WORDS 2, .Lfalse\s
  BS_ALIGN 8
  lea     r8, [rcx-16]             /* last start of a whole pass */
.Lmain\s:                          /* at least 24 bytes left on entry */
  BS_MMX_VECTOR .Lfalse\s
  BS_ADVANCE 8
  BS_MMX_VECTOR .Lfalse\s
  BS_ADVANCE 8
  cmp     rdi, r8
  jbe     .Lmain\s
  LOOP_SPAN .Lmain\s
  cmp     rdi, rcx
  jae     .Ltrue\s
  BS_BYTES .Ltail\s, 1, .Ltrue\s, .Lfalse\s
.Ltrue\s:
  BS_RETURN 1, emms=1
.Lshort\s:
  BS_BYTES .Lshortloop\s, 1, .Lshorttrue\s, .Lfalse\s
.Lshorttrue\s:
  BS_RETURN 1
.Lfalse\s:
  BS_RETURN 0, emms=1
.endm

/* SSE2: head of four words, the first block's vector as the memory operand of
 * pcmpeqb, the mask compared as 16 bits. */
.macro TRV_SSE2_1 s
  BS_START .Ltrue\s
  cmp     edx, 32
  jl      .Lshort\s
  BS_WORDS 4, .Lfalse\s
  BS_ALIGN 16
  lea     r8, [rcx-16]             /* last start of a whole vector */
.Lmain\s:                          /* at least 16 bytes left on entry */
  BS_VECTOR memory, movdqu, 16, 0, .Lfalse\s
  BS_ADVANCE 16
  cmp     rdi, r8
  jbe     .Lmain\s
  LOOP_SPAN .Lmain\s
  cmp     rdi, rcx
  jae     .Ltrue\s
  BS_BYTES .Ltail\s, 1, .Ltrue\s, .Lfalse\s
.Ltrue\s:
  BS_RETURN 1
.Lshort\s:
  BS_BYTES .Lshortloop\s, 1, .Lshorttrue\s, .Lfalse\s
.Lshorttrue\s:
  BS_RETURN 1
.Lfalse\s:
  BS_RETURN 0
.endm

/* SSE3: head of two 8-byte MMX compares, both vectors loaded into registers,
 * the second with lddqu, the mask compared as 32 bits. Clears the MMX state
 * on the same exits as the MMX candidate. */
.macro TRV_SSE3_1 s
  BS_START .Ltrue\s
  cmp     edx, 32
  jl      .Lshort\s
  BS_MMX_HEAD .Lfalse\s
  BS_ALIGN 16
  lea     r8, [rcx-16]             /* last start of a whole vector */
.Lmain\s:                          /* at least 16 bytes left on entry */
  BS_VECTOR registers, lddqu, 32, 0, .Lfalse\s
  BS_ADVANCE 16
  cmp     rdi, r8
  jbe     .Lmain\s
  LOOP_SPAN .Lmain\s
  cmp     rdi, rcx
  jae     .Ltrue\s
  BS_BYTES .Ltail\s, 1, .Ltrue\s, .Lfalse\s
.Ltrue\s:
  BS_RETURN 1, emms=1
.Lshort\s:
  BS_BYTES .Lshortloop\s, 1, .Lshorttrue\s, .Lfalse\s
.Lshorttrue\s:
  BS_RETURN 1
.Lfalse\s:
  BS_RETURN 0, emms=1
.endm

  PLACE_ALGORITHM CompareMem_TRV_MMX_1, TRV_MMX_1
  PLACE_ALGORITHM CompareMem_TRV_SSE2_1, TRV_SSE2_1
  PLACE_ALGORITHM CompareMem_TRV_SSE3_1, TRV_SSE3_1

  .section .note.GNU-stack, "", @progbits
