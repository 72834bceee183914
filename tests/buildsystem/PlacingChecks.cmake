# SPDX-License-Identifier: MIT
# The placing step on compiler outputs: a self-contained body is placed; a
# body that calls or refers to anything outside itself (what -O0, -ftrapv or a
# sanitizer make of a portable candidate) is refused with the name.
include(${CMAKE_CURRENT_LIST_DIR}/Expect.cmake)
file(MAKE_DIRECTORY ${WORK})

function(place case expected body)
  file(WRITE ${WORK}/${case}.s "\t.text\n\t.globl\tBody\n\t.type\tBody, @function\nBody:\n"
       ".LFB0:\n\t.cfi_startproc\n${body}\t.cfi_endproc\n.LFE0:\n\t.size\tBody, .-Body\n")
  expect_run(${case} "${expected}" ${CMAKE_COMMAND} -DINPUT=${WORK}/${case}.s
             -DOUTPUT=${WORK}/${case}.S -DENTRY=Body -DSTEM=CompareMem_Nox_Pas_4 -DUNIT=NOX
             -P ${PLACE_PORTABLE})
endfunction()

set(clean "\tmovl\t$1, %eax\n\ttestl\t%edx, %edx\n\tjle\t.L1\n\tmovl\t-8(%rdi,%rdx), %ecx\n"
          "\tcmpl\t%ecx, 4(%rsi)\n\tsete\t%al\n.L1:\n\trep ret\n")
place(SelfContained ok "${clean}")
place(OverflowCheckCall "calls or refers to __subvdi3@PLT"
      "\tmovq\t%rdi, %rax\n\tcall\t__subvdi3@PLT\n${clean}")
place(HelperLeftOutOfLine "calls or refers to _ZN12_GLOBAL__N_14WordEPKh"
      "\tpushq\t%rbp\n\t.cfi_def_cfa_offset 16\n\tcall\t_ZN12_GLOBAL__N_14WordEPKh\n${clean}")
place(SanitizerReport "calls or refers to __asan_report_load4"
      "\tjne\t.L1\n\tcall\t__asan_report_load4\n${clean}")
place(TailJumpOutside "calls or refers to memcmp@PLT" "\tjmp\tmemcmp@PLT\n${clean}")
place(DataOutside "calls or refers to Counter" "\taddl\t$1, Counter(%rip)\n${clean}")
place(LocalDataOutside "refers to .LC0 outside its body" "\tmovdqa\t.LC0(%rip), %xmm0\n${clean}")
place(AlignmentInside "would make the copies differ" "\t.p2align 4\n${clean}")
place(SecondFunctionInside "would make the copies differ" "${clean}Other:\n${clean}")

# The placed text: one macro for the body, its labels per copy, placed from
# the list under its unit.
file(READ ${WORK}/SelfContained.S placed)
foreach(expected "#define CANDIDATE_UNIT NOX" ".macro CompareMem_Nox_Pas_4_BODY s" "jle\t.L1\\s"
                 ".L1\\s:" "PLACE_ALGORITHM CompareMem_Nox_Pas_4, CompareMem_Nox_Pas_4_BODY")
  string(FIND "${placed}" "${expected}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "SelfContained: '${expected}' missing from the placed text:\n${placed}")
  endif()
endforeach()
