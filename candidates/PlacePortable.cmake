# SPDX-License-Identifier: MIT
# Turns the compiler's assembly of one portable candidate into four placed
# copies: the routine's body becomes a gas macro whose local labels carry the
# copy's name, and PLACE_ALGORITHM instantiates it at the offsets that
# AlgorithmList.def gives the stem.
#
# Inputs: INPUT (compiler output), OUTPUT (.S to write), ENTRY (the routine's
# symbol in INPUT), STEM, UNIT (the family unit that places it: TRV, NOX...).
#
# The body must be self-contained: every copy is the same bytes only if it
# calls and refers to nothing outside itself (no helper left out of line, no
# sanitizer or overflow-check routine, no data placed elsewhere).

cmake_minimum_required(VERSION 3.25)

file(STRINGS "${INPUT}" lines)
set(body "")
set(instructions "")
set(open_labels "")
set(inside FALSE)
foreach(line IN LISTS lines)
  if(NOT inside)
    if(line MATCHES "^${ENTRY}:")
      set(inside TRUE)
    endif()
    continue()
  endif()
  if(line MATCHES "^[ \t]*\\.size[ \t]+${ENTRY},")
    set(inside FALSE)
    break()
  endif()
  if(line MATCHES "^[ \t]*\\.cfi_(startproc|endproc)" OR line MATCHES "^[ \t]*#"
     OR line MATCHES "^[ \t]*$")
    continue()
  endif()
  set(loop "")
  if(line MATCHES "^[ \t]*(\\.L[A-Za-z0-9_]+):[ \t]*$")
    # a local label: a loop starts here if a jump comes back to it before
    # the code leaves by ret or jmp
    list(APPEND open_labels "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^[ \t]*\\.cfi_")
    # call-frame information
  elseif(line MATCHES "^[ \t]*[A-Za-z0-9_.$]*:" OR line MATCHES "^[ \t]*\\.")
    message(FATAL_ERROR "${INPUT}: '${line}' inside ${ENTRY} would make the copies differ")
  else()
    list(APPEND instructions "${line}")
    if(line MATCHES "^[ \t]*j[a-z]+[ \t]+(\\.L[A-Za-z0-9_]+)[ \t]*$" AND CMAKE_MATCH_1 IN_LIST open_labels)
      set(loop "${CMAKE_MATCH_1}")
    endif()
    if(line MATCHES "^[ \t]*(ret|jmp)")
      set(open_labels "")
    endif()
  endif()
  string(APPEND body "${line}\n")
  # The loop's span, for the placement reports, as the hand-written bodies
  # mark theirs.
  if(NOT loop STREQUAL "")
    string(APPEND body "  LOOP_SPAN ${loop}\n")
  endif()
endforeach()
if(body STREQUAL "")
  message(FATAL_ERROR "${INPUT}: no body found for ${ENTRY}")
endif()

# Every local label the body uses must be defined in it, or the copies would
# share data placed elsewhere.
string(REGEX MATCHALL "\\.L[A-Za-z0-9_]+" used "${body}")
string(REGEX MATCHALL "\\.L[A-Za-z0-9_]+:" defined "${body}")
list(TRANSFORM defined REPLACE ":$" "")
foreach(label IN LISTS used)
  if(NOT label IN_LIST defined)
    message(FATAL_ERROR "${INPUT}: ${ENTRY} refers to ${label} outside its body")
  endif()
endforeach()

# Any other name among an instruction's operands is a symbol outside the body
# (registers carry %, numbers start with a digit). Instruction prefixes come
# before the mnemonic.
foreach(instruction IN LISTS instructions)
  string(REGEX MATCH "^[ \t]*((rep|repe|repz|repne|repnz|lock|notrack|bnd)[ \t]+)*[a-z0-9]+"
         mnemonic "${instruction}")
  string(LENGTH "${mnemonic}" length)
  string(SUBSTRING "${instruction}" ${length} -1 operands)
  string(REGEX REPLACE "[ \t,()$*+:-]+" ";" tokens "${operands}")
  foreach(token IN LISTS tokens)
    if(token STREQUAL "" OR token MATCHES "^(%|[0-9]|\\.L)")
      continue()
    endif()
    string(STRIP "${instruction}" instruction)
    message(FATAL_ERROR "${INPUT}: ${ENTRY} calls or refers to ${token}, outside its "
            "body ('${instruction}'); its copies would not be identical")
  endforeach()
endforeach()

string(REGEX REPLACE "(\\.L[A-Za-z0-9_]+)" "\\1@COPY@" body "${body}")
string(REPLACE "@COPY@" "\\s" body "${body}")

file(WRITE "${OUTPUT}"
"/* Generated from ${ENTRY} by PlacePortable.cmake: four placed copies. */
#define CANDIDATE_UNIT ${UNIT}
#include \"Placement.inc\"

.macro ${STEM}_BODY s
${body}.endm

  PLACE_ALGORITHM ${STEM}, ${STEM}_BODY

  .section .note.GNU-stack, \"\", @progbits
")
