/* SPDX-License-Identifier: MIT */
/* uint8_t AbiCheckedCall(CompareMemFunction Routine, const void* P1,
 *                        const void* P2, int32_t Length, AbiReport* Report)
 *
 * Calls Routine(P1, P2, Length) with rbx, rbp and r12 to r15 seeded with
 * known values and records in Report what the callee left in them, the
 * flags and the x87 environment (whose tag word shows MMX state left
 * behind), so the test can name a clobbered register. */
  .intel_syntax noprefix
  .text
  .globl AbiCheckedCall
  .type AbiCheckedCall, @function
AbiCheckedCall:
  .cfi_startproc
  push    rbx
  .cfi_adjust_cfa_offset 8
  .cfi_offset rbx, -16
  push    rbp
  .cfi_adjust_cfa_offset 8
  .cfi_offset rbp, -24
  push    r12
  .cfi_adjust_cfa_offset 8
  .cfi_offset r12, -32
  push    r13
  .cfi_adjust_cfa_offset 8
  .cfi_offset r13, -40
  push    r14
  .cfi_adjust_cfa_offset 8
  .cfi_offset r14, -48
  push    r15
  .cfi_adjust_cfa_offset 8
  .cfi_offset r15, -56
  push    r8                        /* Report; also aligns the stack to 16 */
  .cfi_adjust_cfa_offset 8
  mov     rax, rdi
  mov     rdi, rsi
  mov     rsi, rdx
  mov     edx, ecx
  movabs  rbx, 0x1BADB0021BADB001
  movabs  rbp, 0x2BADB0022BADB002
  movabs  r12, 0x3BADB0023BADB003
  movabs  r13, 0x4BADB0024BADB004
  movabs  r14, 0x5BADB0025BADB005
  movabs  r15, 0x6BADB0026BADB006
  call    rax
  pop     r8
  .cfi_adjust_cfa_offset -8
  mov     [r8], rbx
  mov     [r8+8], rbp
  mov     [r8+16], r12
  mov     [r8+24], r13
  mov     [r8+32], r14
  mov     [r8+40], r15
  pushfq
  pop     rcx
  mov     [r8+48], rcx
  fnstenv [r8+56]                   /* masks exceptions; fldenv puts them back */
  fldenv  [r8+56]
  emms                              /* leave the caller a clean state */
  cld
  pop     r15
  .cfi_adjust_cfa_offset -8
  pop     r14
  .cfi_adjust_cfa_offset -8
  pop     r13
  .cfi_adjust_cfa_offset -8
  pop     r12
  .cfi_adjust_cfa_offset -8
  pop     rbp
  .cfi_adjust_cfa_offset -8
  pop     rbx
  .cfi_adjust_cfa_offset -8
  ret
  .cfi_endproc
  .size AbiCheckedCall, . - AbiCheckedCall

  .section .note.GNU-stack, "", @progbits
