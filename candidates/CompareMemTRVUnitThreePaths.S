/* SPDX-License-Identifier: MIT */
/* SSE2 and SSE3 variants of the block scheme with three paths: a byte loop
 * for a few bytes, 4-byte words for middle lengths, 16-byte vectors for long
 * blocks. All share the head of four words, the alignment step on P1, the
 * first block's vector as the memory operand of pcmpeqb, the mask compared as
 * 32 bits and the one-byte tail; each differs from SSE2_7, SSE2_9 or SSE2_10
 * in one detail:
 *
 *            bytes  words   vectors  byte loop  vectors per pass           load
 *   SSE2_7   1-3    4-127   128-     2 bytes    1                          movdqu
 *   SSE2_8   1-7    8-127   128-     2 bytes    1                          movdqu
 *   SSE2_9   1-3    4-255   256-     2 bytes    1                          movdqu
 *   SSE2_10  1-3    4-255   256-     2 bytes    2, advance after each      movdqu
 *   SSE2_11  1-3    4-255   256-     2 bytes    2, from one pointer pair   movdqu
 *   SSE2_12  1-3    4-255   256-     4 bytes    1                          movdqu
 *   SSE3_2   1-3    4-255   256-     2 bytes    1                          lddqu
 *
 * rdi = P1, rsi = P2, edx = Length; al = 1 when equal, 0 when not.
 */
  .intel_syntax noprefix
#define CANDIDATE_UNIT TRV
#include "Placement.inc"
#include "BlockScheme.inc"

/* Vector passes of the main loop; `pass` is one, advance_each or same_pointers. */
.macro THREE_PATHS_PASS s, pass, load
  .ifc \pass, one
    BS_VECTOR memory, \load, 32, 0, .Lfalse\s
    BS_ADVANCE 16
  .else
    .ifc \pass, advance_each
      BS_VECTOR memory, \load, 32, 0, .Lfalse\s
      BS_ADVANCE 16
      BS_VECTOR memory, \load, 32, 0, .Lfalse\s
      BS_ADVANCE 16
    .else
      .ifc \pass, same_pointers
        BS_VECTOR memory, \load, 32, 0, .Lfalse\s
        BS_VECTOR memory, \load, 32, 16, .Lfalse\s
        BS_ADVANCE 32
      .else
        .error "THREE_PATHS_PASS pass is one, advance_each or same_pointers"
      .endif
    .endif
  .endif
.endm

/* words: the first length of the word path; vectors: of the vector path;
 * pass_bytes: 16 or 32, the bytes one pass of the main loop compares. */
.macro THREE_PATHS s, words, vectors, byte_loop, pass, pass_bytes, load
  BS_START .Ltrue\s
  cmp     edx, \words
  jl      .Lbytes\s
  cmp     edx, \vectors
  jge     .Lvectors\s
  BS_WORD_PATH .Lwords\s, .Lfalse\s
  BS_RETURN 1
.Lvectors\s:
  BS_WORDS 4, .Lfalse\s
  BS_ALIGN 16
  lea     r8, [rcx-\pass_bytes]    /* last start of a whole pass */
.Lmain\s:                          /* vectors - 16 bytes or more left (112 or 240) */
  THREE_PATHS_PASS \s, \pass, \load
  cmp     rdi, r8
  jbe     .Lmain\s
  LOOP_SPAN .Lmain\s
  cmp     rdi, rcx
  jae     .Ltrue\s
  BS_BYTES .Ltail\s, 1, .Ltrue\s, .Lfalse\s
.Ltrue\s:
  BS_RETURN 1
.Lbytes\s:
  BS_BYTES .Lbyteloop\s, \byte_loop, .Ltrue\s, .Lfalse\s
  BS_RETURN 1
.Lfalse\s:
  BS_RETURN 0
.endm

.macro TRV_SSE2_7 s
  THREE_PATHS \s, 4, 128, 2, one, 16, movdqu
.endm
.macro TRV_SSE2_8 s
  THREE_PATHS \s, 8, 128, 2, one, 16, movdqu
.endm
.macro TRV_SSE2_9 s
  THREE_PATHS \s, 4, 256, 2, one, 16, movdqu
.endm
.macro TRV_SSE2_10 s
  THREE_PATHS \s, 4, 256, 2, advance_each, 32, movdqu
.endm
.macro TRV_SSE2_11 s
  THREE_PATHS \s, 4, 256, 2, same_pointers, 32, movdqu
.endm
.macro TRV_SSE2_12 s
  THREE_PATHS \s, 4, 256, 4, one, 16, movdqu
.endm
.macro TRV_SSE3_2 s
  THREE_PATHS \s, 4, 256, 2, one, 16, lddqu
.endm

  PLACE_ALGORITHM CompareMem_TRV_SSE2_7, TRV_SSE2_7
  PLACE_ALGORITHM CompareMem_TRV_SSE2_8, TRV_SSE2_8
  PLACE_ALGORITHM CompareMem_TRV_SSE2_9, TRV_SSE2_9
  PLACE_ALGORITHM CompareMem_TRV_SSE2_10, TRV_SSE2_10
  PLACE_ALGORITHM CompareMem_TRV_SSE2_11, TRV_SSE2_11
  PLACE_ALGORITHM CompareMem_TRV_SSE3_2, TRV_SSE3_2
  PLACE_ALGORITHM CompareMem_TRV_SSE2_12, TRV_SSE2_12

  .section .note.GNU-stack, "", @progbits
