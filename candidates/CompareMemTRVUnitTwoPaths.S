/* SPDX-License-Identifier: MIT */
/* SSE2 variants of the block scheme with its two paths, a byte loop below a
 * threshold and the vector path from it on. Each changes one or two details
 * of its neighbour so that the benchmark can tell what each costs:
 *
 *            threshold  short loop  compare    mask  per pass  tail loop
 *   SSE2_2       32     2 bytes     memory     16    1         1 byte
 *   SSE2_3       32     2 bytes     registers  16    1         2 bytes
 *   SSE2_4       32     2 bytes     registers  16    2         2 bytes
 *   SSE2_5       64     2 bytes     registers  16    2         2 bytes
 *   SSE2_6       32     2 bytes     memory     32    1         1 byte
 *
 * rdi = P1, rsi = P2, edx = Length; al = 1 when equal, 0 when not.
 */
  .intel_syntax noprefix
#define CANDIDATE_UNIT TRV
#include "Placement.inc"
#include "BlockScheme.inc"

/* One vector per pass. */
.macro TWO_PATHS_SINGLE s, form, mask, tail_per_pass
  BS_START .Ltrue\s
  cmp     edx, 32
  jl      .Lshort\s
  BS_WORDS 4, .Lfalse\s
  BS_ALIGN 16
  lea     r8, [rcx-16]             /* last start of a whole vector */
.Lmain\s:                          /* at least 16 bytes left on entry */
  BS_VECTOR \form, movdqu, \mask, 0, .Lfalse\s
  BS_ADVANCE 16
  cmp     rdi, r8
  jbe     .Lmain\s
  LOOP_SPAN .Lmain\s
  cmp     rdi, rcx
  jae     .Ltrue\s
  BS_BYTES .Ltail\s, \tail_per_pass, .Ltrue\s, .Lfalse\s
.Ltrue\s:
  BS_RETURN 1
.Lshort\s:
  BS_BYTES .Lshortloop\s, 2, .Ltrue\s, .Lfalse\s
  BS_RETURN 1
.Lfalse\s:
  BS_RETURN 0
.endm

/* Two vectors per pass, each followed by its own advance; the loop can leave
 * after either of them. */
.macro TWO_PATHS_DOUBLE s, threshold
  BS_START .Ltrue\s
  cmp     edx, \threshold
  jl      .Lshort\s
  BS_WORDS 4, .Lfalse\s
  BS_ALIGN 16
  lea     r8, [rcx-16]             /* last start of a whole vector */
.Lmain\s:                          /* at least 16 bytes left on entry */
  BS_VECTOR registers, movdqu, 16, 0, .Lfalse\s
  BS_ADVANCE 16
  cmp     rdi, r8
  ja      .Lafter\s
  BS_VECTOR registers, movdqu, 16, 0, .Lfalse\s
  BS_ADVANCE 16
  cmp     rdi, r8
  jbe     .Lmain\s
  LOOP_SPAN .Lmain\s
.Lafter\s:
  cmp     rdi, rcx
  jae     .Ltrue\s
  BS_BYTES .Ltail\s, 2, .Ltrue\s, .Lfalse\s
.Ltrue\s:
  BS_RETURN 1
.Lshort\s:
  BS_BYTES .Lshortloop\s, 2, .Ltrue\s, .Lfalse\s
  BS_RETURN 1
.Lfalse\s:
  BS_RETURN 0
.endm

.macro TRV_SSE2_2 s
  TWO_PATHS_SINGLE \s, memory, 16, 1
.endm
.macro TRV_SSE2_3 s
  TWO_PATHS_SINGLE \s, registers, 16, 2
.endm
.macro TRV_SSE2_4 s
  TWO_PATHS_DOUBLE \s, 32
.endm
.macro TRV_SSE2_5 s
  TWO_PATHS_DOUBLE \s, 64
.endm
.macro TRV_SSE2_6 s
  TWO_PATHS_SINGLE \s, memory, 32, 1
.endm

  PLACE_ALGORITHM CompareMem_TRV_SSE2_2, TRV_SSE2_2
  PLACE_ALGORITHM CompareMem_TRV_SSE2_3, TRV_SSE2_3
  PLACE_ALGORITHM CompareMem_TRV_SSE2_4, TRV_SSE2_4
  PLACE_ALGORITHM CompareMem_TRV_SSE2_5, TRV_SSE2_5
  PLACE_ALGORITHM CompareMem_TRV_SSE2_6, TRV_SSE2_6

  .section .note.GNU-stack, "", @progbits
