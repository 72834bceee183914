/* SPDX-License-Identifier: MIT */
/* The processor instructions identification rests on, each behind one small
 * routine (System V ABI). Everything that decodes their answers is C++. */
  .intel_syntax noprefix
  .text

/* void ExecuteCPUIDInstruction(uint32_t Leaf, uint32_t SubLeaf, CPUIDRegisters* Out)
 * Leaf in eax, SubLeaf in ecx; Out receives eax, ebx, ecx, edx in this order. */
  .globl ExecuteCPUIDInstruction
  .type ExecuteCPUIDInstruction, @function
  .p2align 4
ExecuteCPUIDInstruction:
  .cfi_startproc
  push rbx                      /* cpuid overwrites ebx, which we must keep */
  .cfi_adjust_cfa_offset 8
  .cfi_rel_offset rbx, 0
  mov r8, rdx
  mov eax, edi
  mov ecx, esi
  xor ebx, ebx
  xor edx, edx
  cpuid
  mov [r8], eax
  mov [r8 + 4], ebx
  mov [r8 + 8], ecx
  mov [r8 + 12], edx
  pop rbx
  .cfi_adjust_cfa_offset -8
  .cfi_restore rbx
  ret
  .cfi_endproc
  .size ExecuteCPUIDInstruction, . - ExecuteCPUIDInstruction

/* uint8_t IDFlagToggles(void): 1 when bit 21 (ID) of rflags can be changed,
 * the processor's way of saying it has CPUID. The flags are restored. */
  .globl IDFlagToggles
  .type IDFlagToggles, @function
  .p2align 4
IDFlagToggles:
  .cfi_startproc
  pushfq
  .cfi_adjust_cfa_offset 8
  pop rax                       /* rax = flags as they were */
  .cfi_adjust_cfa_offset -8
  mov rcx, rax
  xor rcx, 0x200000
  push rcx
  .cfi_adjust_cfa_offset 8
  popfq                         /* try to write the flipped ID bit */
  .cfi_adjust_cfa_offset -8
  pushfq
  .cfi_adjust_cfa_offset 8
  pop rcx                       /* rcx = flags as the processor kept them */
  .cfi_adjust_cfa_offset -8
  push rax
  .cfi_adjust_cfa_offset 8
  popfq                         /* put the original flags back */
  .cfi_adjust_cfa_offset -8
  xor eax, ecx
  shr eax, 21
  and eax, 1
  ret
  .cfi_endproc
  .size IDFlagToggles, . - IDFlagToggles

/* uint8_t X87Present(void): initialise the x87 unit and read its status and
 * control words back. Without a unit the stores leave the preset 0x5A5A. */
  .globl X87Present
  .type X87Present, @function
  .p2align 4
X87Present:
  .cfi_startproc
  mov word ptr [rsp - 8], 0x5A5A        /* the red zone holds both words */
  fninit
  fnstsw word ptr [rsp - 8]
  xor eax, eax
  cmp word ptr [rsp - 8], 0
  jne 1f                                /* status must read 0 after FNINIT */
  fnstcw word ptr [rsp - 6]
  movzx ecx, word ptr [rsp - 6]
  and ecx, 0x103F
  cmp ecx, 0x003F                       /* all exceptions masked, as FNINIT leaves them */
  sete al
1:
  ret
  .cfi_endproc
  .size X87Present, . - X87Present

/* void ExecuteSSEInstruction(void): one SSE instruction. Where the operating
 * system has not enabled SSE state it raises the invalid-instruction fault. */
  .globl ExecuteSSEInstruction
  .type ExecuteSSEInstruction, @function
  .p2align 4
ExecuteSSEInstruction:
  .cfi_startproc
  andps xmm0, xmm0
  ret
  .cfi_endproc
  .size ExecuteSSEInstruction, . - ExecuteSSEInstruction

/* uint64_t ExecuteRDTSC(void): the 64-bit time-stamp counter. */
  .globl ExecuteRDTSC
  .type ExecuteRDTSC, @function
  .p2align 4
ExecuteRDTSC:
  .cfi_startproc
  rdtsc
  shl rdx, 32
  or rax, rdx
  ret
  .cfi_endproc
  .size ExecuteRDTSC, . - ExecuteRDTSC

  .section .note.GNU-stack, "", @progbits
