/* SPDX-License-Identifier: MIT */
/* uint8_t MemcmpStyleCompare(const void* P1, const void* P2, int32_t Length)
 *
 * Calls MemcmpStyleRoutine(P1, P2, (size_t) Length) and answers 1 when it
 * returns 0. Written out by hand so that nothing but rax, rdx and the
 * arithmetic flags lies between the caller and the routine. */
  .intel_syntax noprefix
  .text
  .globl MemcmpStyleCompare
  .type MemcmpStyleCompare, @function
MemcmpStyleCompare:
  .cfi_startproc
  test    edx, edx
  jle     .Lnothing
  mov     edx, edx                  /* Length as size_t */
  sub     rsp, 8                    /* the routine finds rsp 16-aligned */
  .cfi_adjust_cfa_offset 8
  call    qword ptr [rip + MemcmpStyleRoutine]
  add     rsp, 8
  .cfi_adjust_cfa_offset -8
  test    eax, eax
  sete    al
  movzx   eax, al
  ret
.Lnothing:
  mov     eax, 1
  ret
  .cfi_endproc
  .size MemcmpStyleCompare, . - MemcmpStyleCompare

  .bss
  .balign 8
  .globl MemcmpStyleRoutine
  .hidden MemcmpStyleRoutine
  .type MemcmpStyleRoutine, @object
MemcmpStyleRoutine:
  .zero 8
  .size MemcmpStyleRoutine, 8

  .section .note.GNU-stack, "", @progbits
