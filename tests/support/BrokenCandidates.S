/* SPDX-License-Identifier: MIT */
/* Deliberately broken candidates, each wrong in one way, for the tests of
 * the validation suite and the ABI check. Most do their one wrong thing and
 * then go on as the reference, so a run over the whole suite stays quick. */
  .intel_syntax noprefix
  .text

.macro BYTE_LOOP s
  test    edx, edx
  jle     .Ltrue\s
  xor     ecx, ecx
.Lloop\s:
  movzx   eax, byte ptr [rdi+rcx]
  cmp     al, [rsi+rcx]
  jne     .Lfalse\s
  inc     ecx
  cmp     ecx, edx
  jl      .Lloop\s
.Ltrue\s:
  mov     eax, 1
  ret
.Lfalse\s:
  xor     eax, eax
  ret
.endm

.macro FIXTURE name
  .globl \name
  .type \name, @function
\name:
  .cfi_startproc
.endm
.macro END_FIXTURE name
  .cfi_endproc
  .size \name, . - \name
.endm

/* A correct byte loop, the control case. */
FIXTURE BrokenNone
  BYTE_LOOP none
END_FIXTURE BrokenNone

/* Answers 2 for equal blocks. */
FIXTURE BrokenReturnsTwo
  test    edx, edx
  jle     .Ltwo
  xor     ecx, ecx
.Lloop_two:
  movzx   eax, byte ptr [rdi+rcx]
  cmp     al, [rsi+rcx]
  jne     .Lzero
  inc     ecx
  cmp     ecx, edx
  jl      .Lloop_two
.Ltwo:
  mov     eax, 2
  ret
.Lzero:
  xor     eax, eax
  ret
END_FIXTURE BrokenReturnsTwo

/* Reads the byte just past the end of the first block. */
FIXTURE BrokenReadsPastEnd
  test    edx, edx
  jle     .Lpast_loop
  movsxd  rax, edx
  movzx   eax, byte ptr [rdi+rax]
.Lpast_loop:
  jmp     CompareMem
END_FIXTURE BrokenReadsPastEnd

/* Reads the byte just before the first block. */
FIXTURE BrokenReadsBeforeStart
  test    edx, edx
  jle     .Lbefore_loop
  movzx   eax, byte ptr [rdi-1]
.Lbefore_loop:
  jmp     CompareMem
END_FIXTURE BrokenReadsBeforeStart

/* Touches P1 even when Length is 0. */
FIXTURE BrokenReadsAtLengthZero
  movzx   eax, byte ptr [rdi]
  jmp     CompareMem
END_FIXTURE BrokenReadsAtLengthZero

/* Like a routine that reads from P1's 4-byte boundary: when P1 is not
 * aligned, the bytes before both starts take part in the answer. */
FIXTURE BrokenAlignedReadsLeak
  test    edx, edx
  jle     .Lleak_loop
  test    dil, 3
  jz      .Lleak_loop
  movzx   eax, byte ptr [rdi-1]
  cmp     al, [rsi-1]
  jne     .Lleak_false
.Lleak_loop:
  jmp     CompareMem
.Lleak_false:
  xor     eax, eax
  ret
END_FIXTURE BrokenAlignedReadsLeak

/* Reads address 0 for any positive length. */
FIXTURE BrokenFaults
  test    edx, edx
  jle     .Lfault_loop
  xor     eax, eax
  mov     eax, [rax]
.Lfault_loop:
  jmp     CompareMem
END_FIXTURE BrokenFaults

/* ABI breakers: call these only through AbiCheckedCall. */
FIXTURE BrokenClobbersR13
  xor     r13d, r13d
  BYTE_LOOP r13
END_FIXTURE BrokenClobbersR13

FIXTURE BrokenSetsDirectionFlag
  std
  BYTE_LOOP std
END_FIXTURE BrokenSetsDirectionFlag

FIXTURE BrokenLeavesMmxState
  pxor    mm0, mm0
  BYTE_LOOP mmx
END_FIXTURE BrokenLeavesMmxState

  .section .note.GNU-stack, "", @progbits
