# SPDX-License-Identifier: MIT
# The placement macros read AlgorithmList.def: a listed algorithm is placed at
# its offsets; a stem that is not listed, or that another unit owns, stops
# the assembler with a message naming it.
include(${CMAKE_CURRENT_LIST_DIR}/Expect.cmake)
file(MAKE_DIRECTORY ${WORK})

function(assemble case expected unit stem)
  file(WRITE ${WORK}/${case}.S "  .intel_syntax noprefix\n#define CANDIDATE_UNIT ${unit}\n"
       "#include \"Placement.inc\"\n.macro BODY s\n  mov eax, 1\n  ret\n.endm\n"
       "  PLACE_ALGORITHM ${stem}, BODY\n  .section .note.GNU-stack, \"\", @progbits\n")
  expect_run(${case} "${expected}" ${COMPILER} -c ${WORK}/${case}.S -I${CANDIDATES}
             -o ${WORK}/${case}.o)
endfunction()

assemble(Listed ok GDX CompareMem_GDX_IA32_1)
assemble(NotListed "CompareMem_GDX_IA32_9 is not in AlgorithmList.def" GDX CompareMem_GDX_IA32_9)
assemble(OtherUnit "does not give CompareMem_TRV_SSE2_2 to the unit GDX" GDX CompareMem_TRV_SSE2_2)
assemble(NoUnit "does not give CompareMem_QUM_IA32_1 to the unit CANDIDATE_UNIT" CANDIDATE_UNIT
         CompareMem_QUM_IA32_1)

# Listed at 0, 40, 20, 60 in the line: a, b, one filler, c, d, each copy the
# six-byte body padded to 40 bytes.
execute_process(COMMAND ${NM} -n ${WORK}/Listed.o OUTPUT_VARIABLE symbols)
string(REGEX MATCHALL "[0-9a-f]+ T [A-Za-z0-9_]+" symbols "${symbols}")
string(REPLACE ";" "\n" symbols "${symbols}")
string(REGEX REPLACE "0+([0-9a-f]+) T " "\\1 " symbols "${symbols}")
set(expected "0 CompareMem_GDX_IA32_1_a\n28 CompareMem_GDX_IA32_1_b\n"
             "50 AlignmentFiller_CompareMem_GDX_IA32_1_2\n54 CompareMem_GDX_IA32_1_c\n"
             "7c CompareMem_GDX_IA32_1_d")
string(CONCAT expected ${expected})
if(NOT symbols STREQUAL expected)
  message(SEND_ERROR "Listed: placed as\n${symbols}\ninstead of\n${expected}")
endif()
